#pragma once
#include <memory>
#include <string>

#include "BuildConfig.h"
#include "platform/DeferredImageLoader.h"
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
  std::string appId = config::DESKTOP_APP_ID;
  // The game-services double: absent (as on the desktop), signing in, or failing.
  enum class Services { Off, On, Fail } services = Services::Off;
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
  std::unique_ptr<HeadlessServices> services;  // null when off
  Random random, cosmetic;

  static std::string storePath(const std::string& dataDir) { return dataDir + "/spirecrawl.db"; }

 private:
  static std::unique_ptr<SqliteStore> openSqlite(const HeadlessOptions& o);
  Platform bundle_;
};

}  // namespace sc
