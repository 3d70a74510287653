// The words of a driver command and the checks of what it names: numbers, UTF-8 text and the
// files screenshots go to; and what an answer shows of a node.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/Record.h"

namespace sc {

class Node;
class Stage;

namespace cmd {

std::vector<std::string> splitWords(const std::string& s);
// The whole word as a finite number, or nothing.
std::optional<double> number(const std::string& s);
// The whole word as an integer, or nothing.
std::optional<long long> integer(const std::string& s);
bool endsWith(const std::string& s, const std::string& tail);
// A file that exists and does not start like a PNG is never replaced by a screenshot.
bool isPngOrAbsent(const std::string& path);
// A PNG that ends in its closing chunk: a write cut short by a full disk does not.
bool isCompletePng(const std::string& path);
bool isUtf8(const std::string& s);
// What the driver shows of any node, as `get` and `tree` print it.
Record describe(const Node& n, const Stage& stage);

}  // namespace cmd
}  // namespace sc
