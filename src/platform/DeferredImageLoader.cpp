// Loading a picture: decoded now, handed over with the next frame.
#include "platform/DeferredImageLoader.h"

namespace sc {

void DeferredImageLoader::load(const std::string& relativePath, std::function<void(CanvasPtr)> done) {
  requested.push_back(relativePath);
  std::string path = dir_.empty() ? relativePath : dir_ + "/" + relativePath;
  CanvasPtr c = decode_ ? decode_(path) : nullptr;
  clock_.nextFrame([c, done = std::move(done)] { done(c); });
}

}  // namespace sc
