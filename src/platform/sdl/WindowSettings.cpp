/*
 * Keeps the window's size and flags in a small JSON file and works out the size a window opens at.
 * Reading checks the file before its text reaches the parser, which gives back either complete
 * settings or nothing. Writing fills a partial file beside the target and renames it into place.
 * The sizing functions touch no file: a kept size is scaled down to the display, and without one
 * the size comes from the usable area.
 */
#include "platform/sdl/WindowSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/SqliteStore.h"

namespace sc {

namespace {

constexpr double STAGE_W = 640, STAGE_H = 1136;
constexpr double HEIGHT_SHARE = 0.85, WIDTH_SHARE = 0.95;
const WindowSize NO_DISPLAY{450, 800};

// The range is checked on 64 bits before the cast to int, so the cast can't cut a value short. A
// number written as 400.0 parses as floating point and is refused.
std::optional<int> side(const nlohmann::json& o, const char* key, int least) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) return std::nullopt;
  // Read as signed: an unsigned value past the range turns negative and is refused too.
  const int64_t v = it->get<int64_t>();
  if (v < least || v > WindowSettings::MAX_SIDE) return std::nullopt;
  return int(v);
}

// Each side is raised by itself, so a tiny result can lose its proportion: 144 x 255 becomes 180 x
// 320.
WindowSize atLeastMinimum(double w, double h) {
  return {std::max(WindowSettings::MIN_WIDTH, int(std::lround(w))),
          std::max(WindowSettings::MIN_HEIGHT, int(std::lround(h)))};
}

std::string folderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<WindowSettings> parseWindowSettings(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto w = side(j, "width", WindowSettings::MIN_WIDTH), h = side(j, "height", WindowSettings::MIN_HEIGHT);
  auto full = j.find("fullscreen");
  if (!w || !h || full == j.end() || !full->is_boolean()) return std::nullopt;
  // Unlike the three fields above, a missing or mistyped flag here doesn't discard the rest.
  auto keep = j.find("keep_replays");
  return WindowSettings{*w, *h, full->get<bool>(), keep != j.end() && keep->is_boolean() && keep->get<bool>()};
}

std::optional<WindowSettings> readWindowSettings(const std::string& path) {
  // Without waiting: a pipe or a device where the file should be is simply not a file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= WindowSettings::MAX_FILE) {
    // One byte more than the limit, so a file that grew after fstat ends up over MAX_FILE and is
    // refused below instead of being cut.
    char buf[WindowSettings::MAX_FILE + 1];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() <= size_t(WindowSettings::MAX_FILE))
      text.append(buf, size_t(n));
  }
  ::close(fd);
  if (text.empty() || text.size() > size_t(WindowSettings::MAX_FILE)) return std::nullopt;
  return parseWindowSettings(text);
}

bool writeWindowSettings(const std::string& path, const WindowSettings& s) {
  nlohmann::json j = {{"width", s.width}, {"height", s.height}, {"fullscreen", s.fullscreen}};
  if (s.keepReplays) j["keep_replays"] = true;
  const std::string text = j.dump() + "\n";
  const std::string part = path + ".partial-" + std::to_string(::getpid());
  int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open applies just to a newly created file, so a leftover partial needs
  // fchmod. Flushing comes before the rename, so the final name doesn't point at unwritten data.
  bool good = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size()) &&
              ::fsync(fd) == 0;
  good = ::close(fd) == 0 && good;
  if (!good || ::rename(part.c_str(), path.c_str()) != 0) {
    ::unlink(part.c_str());
    return false;
  }
  syncPath(folderOf(path), O_RDONLY | O_DIRECTORY);
  return true;
}

WindowSize firstWindowSize(int usableW, int usableH) {
  if (usableW <= 0 || usableH <= 0) return NO_DISPLAY;
  // A usable area of 1920 x 1080 gives 517 x 918. On 360 x 800 the width would be 383, over the
  // 342 allowed, so the result is 342 x 607.
  double h = std::round(usableH * HEIGHT_SHARE), w = h * STAGE_W / STAGE_H;
  if (w > usableW * WIDTH_SHARE) {  // a display narrower than the stage's proportion
    w = std::floor(usableW * WIDTH_SHARE);
    h = w * STAGE_H / STAGE_W;
  }
  return atLeastMinimum(w, h);
}

WindowSize startWindowSize(const std::optional<WindowSettings>& kept, int usableW, int usableH) {
  if (!kept) return firstWindowSize(usableW, usableH);
  double w = kept->width, h = kept->height;
  // One factor for both sides keeps the shape: 1000 x 1600 on a 1500 x 800 area takes 0.5 and
  // opens at 500 x 800. An unknown area leaves the size alone.
  if (usableW > 0 && usableH > 0 && (w > usableW || h > usableH)) {
    // Kept on a larger display: the same shape, as large as this one allows.
    const double k = std::min(usableW / w, usableH / h);
    w *= k;
    h *= k;
  }
  return atLeastMinimum(w, h);
}

}  // namespace sc
