#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "BuildConfig.h"
#include "app/Game.h"
#include "art/BakedArt.h"
#include "driver/Driver.h"
#include "platform/AsyncAudio.h"
#include "platform/SqliteStore.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/TtfText.h"
#include "platform/sdl/Window.h"

namespace {

std::string programDir() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "./";
  SDL_free(base);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string defaultDataDir() {
  char* pref = SDL_GetPrefPath("", sc::config::DESKTOP_APP_ID);  // opened under the application id
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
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

int usage() {
  std::cerr << "usage: spirecrawl [--headless] [--data DIR] [--seed N]\n";
  return 2;
}

int runWindow(const std::string& dataDir, uint64_t seed) {
  const std::string assets = programDir();
  sc::TtfText ttf;
  sc::Text::setLayoutEngine(&ttf);
  sc::Clock clock;
  sc::Stage stage;
  sc::Window window(stage, ttf);
  if (!window.open()) {
    std::cerr << "spirecrawl: no display to open a window on (" << SDL_GetError() << ")\n";
    return 1;
  }
  if (!sc::makePrivateDir(dataDir)) std::cerr << "spirecrawl: cannot create " << dataDir << "\n";
  sc::SqliteStore store(dataDir + "/spirecrawl.db");
  // The sound device opens on its own thread: the first frame does not wait for it.
  sc::AsyncAudio audio([dir = assets + "/sound"] { return std::make_unique<sc::MixerAudio>(dir); });
  sc::DeferredImageLoader images(clock, assets, sc::loadPng);
  DesktopBrowser browser;
  DesktopLifecycle lifecycle(window);
  sc::Random rules(seed), cosmetic(seed * 6364136223846793005ULL + 1);
  sc::Platform p{clock, stage, store, audio, images, lifecycle, rules, cosmetic};
  p.browser = &browser;
  // No analytics, install tracking or game services on the desktop.
  sc::Game game(p);
  sc::WindowCallbacks cb;
  cb.tick = [&] {
    audio.poll();
    clock.tick();
  };
  cb.activate = [&] { lifecycle.activate(); };
  cb.deactivate = [&] { lifecycle.deactivate(); };
  cb.quit = [] {};
  window.run(cb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string dataDir;
  uint64_t seed = 0;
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
  sc::art::useBakedArt(programDir() + "/art/baked.pack");  // drawn by the build; anything missing is drawn here
  int rc = 0;
  if (headless) {
    sc::TtfText ttf;
    sc::Text::setLayoutEngine(&ttf);
    sc::OffscreenRenderer offscreen(ttf);
    std::string assets = programDir();
    sc::DriverOptions o;
    o.dataDir = dataDir;
    o.assetDir = assets;
    o.seed = seeded ? seed : 1;
    o.decode = sc::loadPng;
    o.soundDir = assets + "/sound";
    o.screenshot = [&](const sc::Node& root, const std::string& path) { return offscreen.drawToPng(root, path); };
    sc::Driver driver(o);
    rc = driver.run(std::cin, std::cout);
  } else {
    rc = runWindow(dataDir, seeded ? seed : uint64_t(SDL_GetPerformanceCounter()));
  }
  sc::Text::setLayoutEngine(nullptr);
  SDL_Quit();
  return rc;
}
