#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "BuildConfig.h"
#include "DriverMode.h"
#include "app/Game.h"
#include "art/BakedArt.h"
#include "driver/Replay.h"
#include "platform/AsyncAudio.h"
#include "platform/DeferredImageLoader.h"
#include "platform/LocalGames.h"
#include "platform/SqliteStore.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Paths.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"
#include "platform/sdl/Window.h"
#include "ui/Pointer.h"

namespace {

const char* const USAGE =
    "usage: spirecrawl [--data DIR] [--seed N] [--record FILE] [--keep-replays on|off]\n"
    "       spirecrawl --headless [--data DIR] [--seed N] [--record FILE] [--replay FILE]\n"
    "\n"
    "Spirecrawl, a dungeon crawler with a tower to build.\n"
    "\n"
    "  --data DIR        keep the save in DIR instead of your data folder\n"
    "  --seed N          start the dungeon's random numbers from N (a whole number)\n"
    "  --record FILE     write this session to FILE as a replay (to send with a bug report)\n"
    "  --keep-replays on|off\n"
    "                    keep the replays of the last 5 sessions beside the save, from now on (or not)\n"
    "  --headless        no window: play by commands read from standard input, one per line\n"
    "  --replay FILE     with --headless and a --data DIR of its own: play FILE on DIR, then read commands\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n";

// Replays kept beside the save when the player keeps them.
constexpr int KEPT_REPLAYS = 5;

std::string defaultDataDir() {
  char* pref = SDL_GetPrefPath("", sc::config::DESKTOP_APP_ID);  // opened under the application id
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

// Where SDL puts the save folder on Linux, worked out without making it.
std::string defaultDataDirUnmade() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base = xdg && *xdg ? xdg : std::string(home ? home : "") + "/.local/share";
  return base + "/" + sc::config::DESKTOP_APP_ID;
}

class DesktopLifecycle : public sc::Lifecycle {
 public:
  explicit DesktopLifecycle(sc::Window& w) : window_(w) {}
  void exit() override { window_.requestExit(); }
  std::string applicationId() const override { return sc::config::DESKTOP_APP_ID; }

 private:
  sc::Window& window_;
};

class DesktopBrowser : public sc::Browser {
 public:
  void open(const std::string& address) override { SDL_OpenURL(address.c_str()); }
};

int fail(const std::string& message, int code = 1) {
  std::cerr << "spirecrawl: " << message << "\n";
  return code;
}

int usageError(const std::string& message) { return fail(message + " (see spirecrawl --help)", 2); }

// Under these drivers a window "opens" but nobody can see it.
bool invisibleVideo(const char* driver) {
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// Runs `fn` with standard error closed: the display libraries print their probing failures
// there, and the game says in one line of its own what went wrong.
template <class F>
auto withoutStderr(F fn) {
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  auto result = fn();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return result;
}

struct WindowMode {
  std::string dataDir, assets;
  uint64_t seed = 0;
  std::string record;               // write the session here as a replay
  std::optional<bool> keepReplays;  // the setting, changed from now on
};

int runWindow(const WindowMode& mode) {
  const std::string& dataDir = mode.dataDir;
  const std::string& assets = mode.assets;
  const uint64_t seed = mode.seed;
  sc::TtfText ttf;
  if (!ttf.hasFont()) return fail("no font to draw text with: install fonts-dejavu-core (or any sans font)");
  // With no display server named, probing for one only prints the probes' own complaints.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    return fail("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); --headless runs without one");
  if (withoutStderr([] { return SDL_InitSubSystem(SDL_INIT_VIDEO); }) != 0)
    return fail(std::string("no display to open a window on (") + SDL_GetError() + "); --headless runs without one");
  const char* video = SDL_GetCurrentVideoDriver();
  if (invisibleVideo(video) && !std::getenv("SPIRECRAWL_ALLOW_HIDDEN_WINDOW")) {
    if (!std::getenv("SDL_VIDEODRIVER"))  // SDL fell back to it: the display named could not be reached
      return fail(std::string("no display to open a window on (cannot reach ") +
                  (std::getenv("WAYLAND_DISPLAY") ? "WAYLAND_DISPLAY=" + std::string(std::getenv("WAYLAND_DISPLAY"))
                                                  : "DISPLAY=" + std::string(std::getenv("DISPLAY"))) +
                  "); --headless runs without one");
    return fail(std::string("the video driver ") + video + " shows no window; --headless runs without one");
  }
  sc::Text::setLayoutEngine(&ttf);
  sc::Clock clock;
  sc::Stage stage(clock);
  sc::Window window(stage, ttf);
  // The size and full-screen state of the last session, beside the save.
  const std::string windowFile = dataDir + "/" + sc::WindowSettings::FILE_NAME;
  const auto kept = sc::readWindowSettings(windowFile);
  const bool keepReplays = mode.keepReplays.value_or(kept && kept->keepReplays);
  if (!window.open("Spirecrawl", kept)) return fail("cannot open a window: " + window.error());
  if (mode.keepReplays) {
    auto now = window.settings();
    now.keepReplays = keepReplays;
    if (!sc::writeWindowSettings(windowFile, now)) fail("cannot keep the setting in " + windowFile);
  }
  // The icon theme's copy: beside the program in the build, share/icons/ when installed.
  for (const std::string& themes : {assets + "/icons", assets + "/../icons"})
    if (auto icon = sc::loadPng(themes + "/hicolor/128x128/apps/spirecrawl.png")) {
      window.setIcon(*icon);
      break;
    }
  if (!sc::makePrivateDir(dataDir)) fail("cannot create the data folder " + dataDir);  // the game says it cannot save
  // This session's replay: asked for, or kept beside the save.
  std::unique_ptr<sc::ReplayWriter> replay;
  const std::string replayPath =
      !mode.record.empty() ? mode.record : keepReplays ? sc::keptReplayPath(dataDir + "/replays", KEPT_REPLAYS) : "";
  if (!replayPath.empty()) {
    std::string why;
    replay = sc::ReplayWriter::create(replayPath, why);
    if (!replay && !mode.record.empty()) return fail("cannot write the replay " + replayPath + ": " + why);
    if (!replay) fail("this session's replay is not kept: " + replayPath + ": " + why);
  }
  sc::SqliteStore saved(dataDir + "/spirecrawl.db");
  // Writes the disk refused go into the replay, which then refuses them where they were.
  sc::WatchedStore store(saved, sc::ReplayWriter::storeWatcher(replay.get(), clock));
  SDL_SetHint(SDL_HINT_APP_NAME, "Spirecrawl");  // how the sound server lists the game
  // The sound device opens on its own thread: the first frame does not wait for it.
  sc::AsyncAudio audio([dir = assets + "/sound"] {
    auto mixer = std::make_unique<sc::MixerAudio>(dir);
    if (!mixer->opened()) fail("playing without sound: " + mixer->error());
    return mixer;
  });
  sc::DeferredImageLoader images(clock, assets, sc::loadPng);
  DesktopBrowser browser;
  DesktopLifecycle lifecycle(window);
  sc::Random rules(seed), cosmetic(sc::cosmeticSeedFor(seed));
  sc::Platform p{clock, stage, store, audio, images, lifecycle, rules, cosmetic};
  p.browser = &browser;
  if (replay) replay->begin(sc::config::VERSION, seed, sc::cosmeticSeedFor(seed), saved);
  window.input().setLifecycle(&lifecycle);
  if (replay) window.input().listen(replay->listener(clock));
  // The leaderboard and achievements are kept in the save; no analytics or install tracking.
  sc::LocalGames games(store);
  p.services = &games;
  sc::Game game(p);
  sc::WindowCallbacks cb;
  cb.tick = [&] {
    audio.poll();
    clock.tick();
  };
  cb.quit = [] {};
  cb.tappable = [&](double sx, double sy) { return sc::pointer::tapTaker(stage, sx, sy) != nullptr; };
  window.run(cb);
  if (replay) replay->finish(clock.frames(), game.player(), sc::floorGridOf(game));
  // Not written, the next start simply opens at the first size.
  auto now = window.settings();
  now.keepReplays = keepReplays;
  if (now != kept) sc::writeWindowSettings(windowFile, now);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string dataDir, record, replay;
  std::optional<bool> keepReplays;
  uint64_t seed = 0;
  bool seeded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << USAGE;
      return 0;
    }
    if (a == "--version") {
      std::cout << "spirecrawl " << SPIRECRAWL_VERSION << "\n";
      return 0;
    }
    if (a == "--headless") {
      headless = true;
    } else if (a == "--data") {
      if (i + 1 >= argc || !*argv[i + 1]) return usageError("--data needs a folder");
      dataDir = argv[++i];
    } else if (a == "--record" || a == "--replay") {
      if (i + 1 >= argc || !*argv[i + 1]) return usageError(a + " needs a file");
      (a == "--record" ? record : replay) = argv[++i];
    } else if (a == "--keep-replays") {
      const std::string v = i + 1 < argc ? argv[++i] : "";
      if (v != "on" && v != "off") return usageError("--keep-replays needs on or off");
      keepReplays = v == "on";
    } else if (a == "--seed") {
      if (i + 1 >= argc) return usageError("--seed needs a whole number");
      const std::string v = argv[++i];
      char* end = nullptr;
      errno = 0;
      seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) || *end || errno)
        return usageError("--seed needs a whole number, not '" + v + "'");
      seeded = true;
    } else {
      return usageError("unknown option '" + a + "'");
    }
  }
  if (!replay.empty() && !headless) return usageError("--replay plays in the driver: add --headless");
  if (keepReplays && headless) return usageError("--keep-replays is a setting of the window game");
  // A replay brings its own save and puts it in place of the folder's: never the player's own.
  if (!replay.empty() && dataDir.empty()) return usageError("--replay needs a --data DIR of its own");
  std::error_code same;
  if (!replay.empty() && std::filesystem::equivalent(dataDir, defaultDataDirUnmade(), same))
    return usageError("--replay needs a --data DIR of its own, not the game's save folder");
  // Recording over the replay being played would empty it before it is read.
  if (!replay.empty() && !record.empty() &&
      (replay == record || std::filesystem::equivalent(replay, record, same)))
    return usageError("--record names the replay being played");
  if (dataDir.empty()) dataDir = defaultDataDir();
  const std::string assets = sc::assetDirFor(sc::programDir());
  sc::art::useBakedArt(assets + "/art/baked.pack");  // drawn by the build; anything missing is drawn here
  int rc = headless ? sc::runDriverMode({dataDir, assets, seeded ? seed : 1, record, replay})
                    : runWindow({dataDir, assets, seeded ? seed : uint64_t(SDL_GetPerformanceCounter()), record,
                                 keepReplays});
  sc::Text::setLayoutEngine(nullptr);
  SDL_Quit();
  return rc;
}
