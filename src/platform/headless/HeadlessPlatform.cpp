#include "platform/headless/HeadlessPlatform.h"

namespace sc {

std::unique_ptr<SqliteStore> HeadlessPlatform::openSqlite(const HeadlessOptions& o) {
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
      services(o.services == HeadlessOptions::Services::Off
                   ? nullptr
                   : std::make_unique<HeadlessServices>(clock, o.services == HeadlessOptions::Services::Fail)),
      random(o.seed),
      cosmetic(o.seed ^ 0x9E3779B97F4A7C15ULL),
      bundle_{clock, stage, *store, audio, images, lifecycle, random, cosmetic} {
  audio.setTimeSource([this] { return clock.time(); });
  bundle_.browser = &browser;
  bundle_.analytics = &analytics;
  bundle_.install = &install;
  bundle_.services = services.get();
}

}  // namespace sc
