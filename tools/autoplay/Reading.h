#pragma once
// Reading what the screen shows: numbers as the game writes them, texts and answers of `tree`.
#include <algorithm>
#include <string>

#include "Channel.h"

namespace autoplay {

inline bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The digits of a shown number ("1,234,567", "12F", "-10,000"), with its sign.
inline long long number(const std::string& s) {
  long long v = 0;
  bool neg = false, any = false;
  for (char c : s) {
    if (c == '-' && !any) neg = true;
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0'), any = true;
  }
  return neg ? -v : v;
}

// The first line of a message: an item's name, a monster's name.
inline std::string firstLine(const std::string& text) { return text.substr(0, std::min(text.find("<br>"), text.size())); }

// What an answer of `get` says: seen (visible, parents included, and not faded out),
// taking taps, its text.
inline bool isShown(const Json& r) {
  return r.is_object() && !r.contains("error") && r.value("visible", false) && r.value("alpha", 0.0) > 0.01;
}
inline bool isEnabled(const Json& r) {
  return r.is_object() && !r.contains("error") && r.value("enabled", false) && r.value("visible", false);
}
inline std::string textOf(const Json& r) {
  return r.is_object() && r.contains("text") && r["text"].is_string() ? r["text"].get<std::string>() : "";
}

// A child of a node in an answer of `tree`, by name; null when there is none.
inline const Json* child(const Json& node, const std::string& name) {
  if (!node.is_object() || !node.contains("children")) return nullptr;  // an error: the node is gone
  for (const Json& c : node["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}
inline bool visibleIn(const Json* n) { return n && n->value("visible", false); }
inline std::string textIn(const Json* n) { return n ? textOf(*n) : ""; }

}  // namespace autoplay
