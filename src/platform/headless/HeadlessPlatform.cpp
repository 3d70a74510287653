/*
 * Builds the platform in member order: the clock comes before the stage, images and services that
 * use it, and the SQLite store before the wrapper around it. The bundle then refers to these
 * members, and the constructor body fills in its optional services.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace sc {

std::unique_ptr<SqliteStore> HeadlessPlatform::openSqlite(const HeadlessOptions& o) {
  // With an outside store no directory or database is created, and the wrapper takes that store
  // instead.
  if (o.store) return nullptr;
  makePrivateDir(o.dataDir);
  return std::make_unique<SqliteStore>(storePath(o.dataDir));
}

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& o)
    : stage(clock),
      sqlite(openSqlite(o)),
      store(std::make_unique<FailSwitchStore>(o.store ? *o.store : *sqlite)),
      audio(o.soundDir),
      images(clock, o.assetDir, o.decode),
      lifecycle(o.appId),
      services(o.services == HeadlessOptions::Services::On || o.services == HeadlessOptions::Services::Fail
                   ? std::make_unique<HeadlessServices>(clock, o.services == HeadlessOptions::Services::Fail)
                   : nullptr),
      random(o.seed),
      cosmetic(o.cosmeticSeed.value_or(cosmeticSeedFor(o.seed))),
      input(stage, &lifecycle),
      bundle_{clock, stage, *store, audio, images, lifecycle, random, cosmetic} {
  audio.setTimeSource([this] { return clock.time(); });
  bundle_.browser = &browser;
  bundle_.analytics = &analytics;
  bundle_.install = &install;
  if (o.services == HeadlessOptions::Services::Local) local = std::make_unique<RecordedLocalGames>(*store, o.now);
  // The cast gives both branches a common pointer type. With services Off both pointers are null,
  // so the bundle gets null.
  bundle_.services = services ? static_cast<GameServices*>(services.get()) : local.get();
}

}  // namespace sc
