#pragma once
// The program's headless mode: the driver's command language on standard input, screenshots
// drawn with the real renderer off screen.
#include <cstdint>
#include <string>

namespace sc {

int runDriverMode(const std::string& dataDir, const std::string& assets, uint64_t seed);

}  // namespace sc
