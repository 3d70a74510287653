#pragma once
// The program's headless mode: the driver's command language on standard input, screenshots
// drawn with the real renderer off screen; optionally written as a replay, or starting with one.
#include <cstdint>
#include <string>

namespace sc {

struct DriverMode {
  std::string dataDir, assets;
  uint64_t seed = 1;
  std::string record;  // write the session as a replay here
  std::string replay;  // play this replay first, on an emptied store in dataDir
};

int runDriverMode(const DriverMode& mode);

}  // namespace sc
