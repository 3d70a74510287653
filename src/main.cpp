#include <SDL.h>

#include <cstring>
#include <iostream>
#include <string>

#include "driver/Driver.h"

namespace {

std::string programDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string defaultDataDir() {
  char* pref = SDL_GetPrefPath("", "spirecrawl");
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

int usage() {
  std::cerr << "usage: spirecrawl [--headless] [--data DIR] [--seed N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string dataDir;
  uint64_t seed = uint64_t(SDL_GetPerformanceCounter());
  bool seeded = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") headless = true;
    else if (a == "--data" && i + 1 < argc) dataDir = argv[++i];
    else if (a == "--seed" && i + 1 < argc) {
      try {
        seed = std::stoull(argv[++i]);
        seeded = true;
      } catch (...) {
        return usage();
      }
    } else return usage();
  }
  if (dataDir.empty()) dataDir = defaultDataDir();
  if (headless) {
    sc::DriverOptions o;
    o.dataDir = dataDir;
    o.assetDir = programDir();
    o.seed = seeded ? seed : 1;
    sc::Driver driver(o);
    return driver.run(std::cin, std::cout);
  }
  std::cerr << "the window is not built yet; run with --headless\n";
  return 1;
}
