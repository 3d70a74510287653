#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BuildConfig.h"
#include "platform/DeferredImageLoader.h"
#include "platform/Input.h"
#include "platform/SqliteStore.h"
#include "platform/headless/Headless.h"
#include "platform/headless/RecordingAudio.h"

namespace sc {

struct HeadlessOptions {
  std::string dataDir;              // the SQLite store lives here; empty: `store` below
  Store* store = nullptr;           // an outside store (tests), kept across restarts
  std::string assetDir;             // pictures and sounds
  DeferredImageLoader::Decode decode;
  std::string soundDir;             // empty: every sound name exists
  uint64_t seed = 1;
  std::optional<uint64_t> cosmeticSeed;  // else the one that goes with `seed`
  std::string appId = config::DESKTOP_APP_ID;
  // The games service: the desktop's local one, or the double: absent, signing in, or failing.
  enum class Services { Local, Off, On, Fail } services = Services::Local;
  std::function<long long()> now;  // the local service's wall clock (null: the real one)
};

// Everything a Game needs, without a window or a sound card, on a virtual clock.
class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(const HeadlessOptions& o);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
  Platform& bundle() { return bundle_; }
  Clock clock;
  Stage stage;
  std::unique_ptr<SqliteStore> sqlite;
  std::unique_ptr<FailSwitchStore> store;
  RecordingAudio audio;
  DeferredImageLoader images;
  RecordingBrowser browser;
  HeadlessLifecycle lifecycle;
  RecordingAnalytics analytics;
  RecordingInstall install;
  std::unique_ptr<HeadlessServices> services;  // the double; null unless on or failing
  std::unique_ptr<RecordedLocalGames> local;   // null unless local
  // What reached whichever service there is (null: none).
  ServicesSeen* seen() { return services ? static_cast<ServicesSeen*>(services.get()) : local.get(); }
  Random random, cosmetic;
  InputGate input;  // the driver's inputs come in here

  static std::string storePath(const std::string& dataDir) { return dataDir + "/spirecrawl.db"; }

 private:
  static std::unique_ptr<SqliteStore> openSqlite(const HeadlessOptions& o);
  Platform bundle_;
};

}  // namespace sc
