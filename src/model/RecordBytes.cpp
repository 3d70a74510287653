#include "model/RecordBytes.h"

#include <charconv>
#include <cmath>

namespace sc {

namespace {

// Plain printable ASCII needs no escaping; anything else goes through the library.
bool plain(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
  return true;
}

void appendString(std::string& out, const std::string& s) {
  if (plain(s)) {
    out += '"';
    out += s;
    out += '"';
  } else {
    out += Record(s).dump();
  }
}

template <class Int>
void appendInt(std::string& out, Int v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace

void appendRecordBytes(std::string& out, const Record& v) {
  switch (v.type()) {
    case Record::value_t::null: out += "null"; return;
    case Record::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
    case Record::value_t::number_integer: appendInt(out, v.get<int64_t>()); return;
    case Record::value_t::number_unsigned: appendInt(out, v.get<uint64_t>()); return;
    case Record::value_t::number_float: {
      double d = v.get<double>();
      if (!std::isfinite(d)) {
        out += "null";
        return;
      }
      char buf[64];
      char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);  // the library's shortest form
      out.append(buf, end);
      return;
    }
    case Record::value_t::string: appendString(out, v.get_ref<const std::string&>()); return;
    case Record::value_t::array: {
      out += '[';
      bool first = true;
      for (const Record& e : v) {
        if (!first) out += ',';
        first = false;
        appendRecordBytes(out, e);
      }
      out += ']';
      return;
    }
    case Record::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        appendString(out, it.key());
        out += ':';
        appendRecordBytes(out, it.value());
      }
      out += '}';
      return;
    }
    default: out += v.dump(); return;  // binary and discarded values, as the library writes them
  }
}

std::string recordBytes(const Record& v) {
  std::string out;
  out.reserve(4096);
  appendRecordBytes(out, v);
  return out;
}

}  // namespace sc
