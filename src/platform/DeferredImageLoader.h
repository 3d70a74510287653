#pragma once
// The pictures of the application folder as every platform hands them to the game: decoded
// by the platform's own decoder, delivered on the next frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace sc {

// Decodes with the given function and hands the picture over on the next frame.
class DeferredImageLoader : public ImageLoader {
 public:
  using Decode = std::function<CanvasPtr(const std::string& path)>;
  DeferredImageLoader(Clock& clock, std::string assetDir, Decode decode)
      : clock_(clock), dir_(std::move(assetDir)), decode_(std::move(decode)) {}
  void load(const std::string& relativePath, std::function<void(CanvasPtr)> done) override;
  std::vector<std::string> requested;

 private:
  Clock& clock_;
  std::string dir_;
  Decode decode_;
};

}  // namespace sc
