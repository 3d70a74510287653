#pragma once
// Brackets nested far past the record's depth limit, for loaders that must refuse them.
#include <string>

namespace sc::test {

// Deep enough to overflow a recursive parser's stack; the sanitizers' stack frames are large.
#if defined(__SANITIZE_ADDRESS__)
constexpr int DEEP = 5000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int DEEP = 5000;
#else
constexpr int DEEP = 60000;
#endif
#else
constexpr int DEEP = 60000;
#endif

inline std::string nested(int depth, const std::string& inner = "1") {
  return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

}  // namespace sc::test
