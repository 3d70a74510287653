// The store kept in memory, for the tests: sealing, marks and copies aside as the SQLite store
// has them, and switches that make each of them fail.
#include <algorithm>

#include "platform/SqliteStore.h"

namespace sc {

std::optional<std::string> MemoryStore::read(const std::string& key) {
  auto it = data.find(key);
  if (it == data.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::write(const std::string& key, const std::string& value) {
  if (sealed) return false;
  data[key] = value;
  for (const Mark& r : marksFail ? std::vector<Mark>{} : marksQueue) {
    auto same = [&](const Mark& g) { return g.kind == r.kind && g.id == r.id && g.value == r.value; };
    if (std::find_if(marks.begin(), marks.end(), same) == marks.end()) marks.push_back(r);
  }
  marksQueue.clear();
  return true;
}

std::vector<std::string> MemoryStore::keys() {
  std::vector<std::string> out;
  for (auto& [k, v] : data) out.push_back(k);
  return out;
}

bool MemoryStore::erase(const std::string& key) {
  if (sealed) return false;
  data.erase(key);
  return true;
}

std::string MemoryStore::keepAside() {
  if (sealed || asideFails) {
    sealed = true;
    return {};
  }
  aside.push_back(data);
  return "aside-" + std::to_string(aside.size());
}

}  // namespace sc
