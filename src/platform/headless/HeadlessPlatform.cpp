#include "platform/headless/HeadlessPlatform.h"

namespace sc {

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& o)
    : audio(o.soundDir), images(clock, o.assetDir, o.decode), lifecycle(o.appId), random(o.seed),
      cosmetic(o.seed ^ 0x9E3779B97F4A7C15ULL) {
  Store* inner = o.store;
  if (!inner) {
    makePrivateDir(o.dataDir);
    sqlite = std::make_unique<SqliteStore>(storePath(o.dataDir));
    inner = sqlite.get();
  }
  store = std::make_unique<FailSwitchStore>(*inner);
  audio.setTimeSource([this] { return clock.time(); });
  bundle_.clock = &clock;
  bundle_.stage = &stage;
  bundle_.store = store.get();
  bundle_.audio = &audio;
  bundle_.images = &images;
  bundle_.browser = &browser;
  bundle_.lifecycle = &lifecycle;
  bundle_.analytics = &analytics;
  bundle_.install = &install;
  bundle_.services = nullptr;
  bundle_.random = &random;
  bundle_.cosmetic = &cosmetic;
}

}  // namespace sc
