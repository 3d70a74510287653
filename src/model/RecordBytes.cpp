#include "model/RecordBytes.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace sc {

namespace {

// Characters go into a buffer grown ahead of them: appending to a string one character at
// a time costs more than the rest of the work together.
struct Writer {
  std::string& buf;
  size_t n;
  explicit Writer(std::string& b) : buf(b), n(b.size()) {}
  ~Writer() { buf.resize(n); }
  [[gnu::always_inline]] char* room(size_t k) {
    if (n + k > buf.size()) grow(k);
    return buf.data() + n;
  }
  [[gnu::noinline]] void grow(size_t k) { buf.resize(std::max(buf.size() * 2, n + k + 256)); }
  [[gnu::always_inline]] void put(char c) {
    *room(1) = c;
    ++n;
  }
  [[gnu::always_inline]] void put(const char* s, size_t k) {
    std::memcpy(room(k), s, k);
    n += k;
  }
  void put(const std::string& s) { put(s.data(), s.size()); }
};

// Plain printable ASCII needs no escaping; anything else goes through the library.
bool plain(const std::string& s) {
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
  }
  return true;
}

void putString(Writer& w, const std::string& s) {
  if (plain(s)) {
    char* p = w.room(s.size() + 2);
    p[0] = '"';
    std::memcpy(p + 1, s.data(), s.size());
    p[s.size() + 1] = '"';
    w.n += s.size() + 2;
  } else {
    w.put(Record(s).dump());
  }
}

template <class Int>
void putInt(Writer& w, Int v) {
  char* p = w.room(24);
  w.n += size_t(std::to_chars(p, p + 24, v).ptr - p);
}

// The containers are walked directly: the library's iterators check at every step.
void write(Writer& w, const Record& v) {
  switch (v.type()) {
    case Record::value_t::null: w.put("null", 4); return;
    case Record::value_t::boolean:
      if (*v.get_ptr<const Record::boolean_t*>()) w.put("true", 4);
      else w.put("false", 5);
      return;
    case Record::value_t::number_integer: putInt(w, *v.get_ptr<const Record::number_integer_t*>()); return;
    case Record::value_t::number_unsigned: putInt(w, *v.get_ptr<const Record::number_unsigned_t*>()); return;
    case Record::value_t::number_float: {
      double d = *v.get_ptr<const Record::number_float_t*>();
      if (!std::isfinite(d)) {
        w.put("null", 4);
        return;
      }
      char* p = w.room(64);
      w.n += size_t(nlohmann::detail::to_chars(p, p + 64, d) - p);  // the library's shortest form
      return;
    }
    case Record::value_t::string: putString(w, *v.get_ptr<const Record::string_t*>()); return;
    case Record::value_t::array: {
      const auto& a = *v.get_ptr<const Record::array_t*>();
      w.put('[');
      for (size_t i = 0; i < a.size(); ++i) {
        if (i) w.put(',');
        write(w, a[i]);
      }
      w.put(']');
      return;
    }
    case Record::value_t::object: {
      const auto& o = *v.get_ptr<const Record::object_t*>();
      w.put('{');
      bool first = true;
      for (const auto& [key, value] : o) {
        if (!first) w.put(',');
        first = false;
        putString(w, key);
        w.put(':');
        write(w, value);
      }
      w.put('}');
      return;
    }
    default: w.put(v.dump()); return;  // binary and discarded values, as the library writes them
  }
}

}  // namespace

void appendRecordBytes(std::string& out, const Record& v) {
  Writer w(out);
  write(w, v);
}

std::string recordBytes(const Record& v) {
  std::string out;
  out.reserve(4096);
  appendRecordBytes(out, v);
  return out;
}

}  // namespace sc
