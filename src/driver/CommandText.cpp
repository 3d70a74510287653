// Reading a command's words and checking the files it names, and the node description that
// `get` and `tree` answer with.
#include "driver/CommandText.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Node.h"
#include "platform/Stage.h"
#include "ui/Pointer.h"
#include "widgets/Num.h"

namespace sc::cmd {

std::vector<std::string> splitWords(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::optional<double> number(const std::string& s) {
  try {
    size_t used = 0;
    double v = std::stod(s, &used);
    // stod stops at the first character it cannot use, so the length check turns away "12abc". It
    // also accepts "inf" and "nan", which the finite check refuses.
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  } catch (...) {
    // stod throws both for a word with no number in it and for one out of range, such as 1e999.
    return std::nullopt;
  }
}

std::optional<long long> integer(const std::string& s) {
  try {
    size_t used = 0;
    long long v = std::stoll(s, &used);
    if (used != s.size()) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

// The same keys are present for every kind of node: frame is null unless the node is a Clip, and
// text is null unless it is a Text or a Num.
Record describe(const Node& n, const Stage& stage) {
  Record r = Record::object();
  r["path"] = n.path();
  r["name"] = n.name;
  r["visible"] = n.effectivelyVisible();
  r["alpha"] = n.alpha;
  r["x"] = n.x;
  r["y"] = n.y;
  r["scaleX"] = n.scaleX;
  r["scaleY"] = n.scaleY;
  if (auto* c = dynamic_cast<const Clip*>(&n)) r["frame"] = c->frame();
  else r["frame"] = nullptr;
  if (auto* t = dynamic_cast<const Text*>(&n)) r["text"] = t->text();
  else if (auto* num = dynamic_cast<const Num*>(&n)) r["text"] = num->text();
  else r["text"] = nullptr;
  r["enabled"] = pointer::reaches(stage, n);
  return r;
}

bool endsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction is unsigned and would wrap for a string
  // shorter than the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isPngOrAbsent(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  return in.gcount() == 8 && std::string(head, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

bool isCompletePng(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  // The lengths are given outright because the tail begins with zero bytes, where a plain C string
  // would end.
  static const std::string head("\x89PNG\r\n\x1a\n", 8), tail("\0\0\0\0IEND\xae\x42\x60\x82", 12);
  // The least size is 8 + 12 = 20 bytes; with fewer, the two pieces would overlap or the second
  // seek would land before the start.
  if (size < std::streamoff(head.size() + tail.size())) return false;
  std::string a(head.size(), '\0'), b(tail.size(), '\0');
  in.seekg(0);
  in.read(a.data(), std::streamsize(a.size()));
  in.seekg(size - std::streamoff(tail.size()));
  in.read(b.data(), std::streamsize(b.size()));
  return in.good() && a == head && b == tail;
}

bool isUtf8(const std::string& s) {
  // A strict dump throws on bytes that are not UTF-8, so the serializer itself does the check and
  // its text is thrown away.
  try {
    (void)Record(s).dump();
    return true;
  } catch (const Record::exception&) {
    return false;
  }
}

}  // namespace sc::cmd
