#pragma once
#include <optional>
#include <string>

namespace sc {

// The window as the player left it: its size out of full screen, in points, and whether it
// was full screen; and whether every session's replay is kept. Kept beside the save in a
// small file of its own, never in the record.
struct WindowSettings {
  int width = 0, height = 0;
  bool fullscreen = false;
  bool keepReplays = false;
  bool operator==(const WindowSettings&) const = default;

  static constexpr const char* FILE_NAME = "window.json";
  static constexpr int MIN_WIDTH = 180, MIN_HEIGHT = 320;  // the window's own minimum
  static constexpr int MAX_SIDE = 16384;
  static constexpr long MAX_FILE = 1024;  // anything longer was not written by the game
};

// The settings a file's text holds: nothing unless it is a JSON object with a whole "width"
// and "height" in range and a true or false "fullscreen"; "keep_replays" is true or it is off.
std::optional<WindowSettings> parseWindowSettings(const std::string& text);
// Nothing when the file is missing, not a plain file, too long or odd; never waits on it.
std::optional<WindowSettings> readWindowSettings(const std::string& path);
// Written beside the file, flushed and put in its place whole, readable by the owner only.
bool writeWindowSettings(const std::string& path, const WindowSettings& settings);

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The first window on a display whose usable area is w x h points (0 when unknown): 85 % of
// the usable height at the stage's 640 x 1136 proportion, narrower where the display is.
WindowSize firstWindowSize(int usableW, int usableH);
// The window a start opens: the kept size, shrunk to fit the display if it no longer does,
// else the first size.
WindowSize startWindowSize(const std::optional<WindowSettings>& kept, int usableW, int usableH);

}  // namespace sc
