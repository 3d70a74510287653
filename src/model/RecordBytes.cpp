// Writing a record as compact JSON text, byte for byte as the library writes it, but fast
// enough for a save at every step.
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
  // The string's spare capacity is taken a little at a time: filling it all at once would
  // cost each small append the length of everything written before it.
  [[gnu::noinline]] void grow(size_t k) {
    const size_t want = n + k + 256;
    if (want > buf.capacity()) buf.reserve(std::max(buf.capacity() * 2, want));
    buf.resize(want);
  }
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

void putReal(Writer& w, double d) {
  if (!std::isfinite(d)) {
    w.put("null", 4);
    return;
  }
  char* p = w.room(64);
  w.n += size_t(nlohmann::detail::to_chars(p, p + 64, d) - p);  // the library's shortest form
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
    case Record::value_t::number_float: putReal(w, *v.get_ptr<const Record::number_float_t*>()); return;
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

void appendJsonString(std::string& out, const std::string& s) {
  Writer w(out);
  putString(w, s);
}

void appendJsonInt(std::string& out, int64_t v) {
  Writer w(out);
  putInt(w, v);
}

void appendJsonReal(std::string& out, double v) {
  Writer w(out);
  putReal(w, v);
}

std::string recordBytes(const Record& v) {
  std::string out;
  out.reserve(4096);
  appendRecordBytes(out, v);
  return out;
}

}  // namespace sc
