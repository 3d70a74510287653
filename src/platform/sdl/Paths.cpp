// Where the window program finds its files: the folder it runs from and, from there, its
// shared data and assets.
#include "platform/sdl/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace sc {

std::string programDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

#ifndef SPIRECRAWL_SHARE_FROM_BIN
#define SPIRECRAWL_SHARE_FROM_BIN "../share/spirecrawl"
#endif

std::string shareDirFor(const std::string& programDir) { return programDir + "/" SPIRECRAWL_SHARE_FROM_BIN; }

std::string assetDirFor(const std::string& programDir) {
  auto holdsAssets = [](const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir + "/sound", ec) || std::filesystem::is_directory(dir + "/img_item", ec);
  };
  if (holdsAssets(programDir)) return programDir;
  std::string share = shareDirFor(programDir);
  if (holdsAssets(share)) return std::filesystem::path(share).lexically_normal().string();
  return programDir;
}

}  // namespace sc
