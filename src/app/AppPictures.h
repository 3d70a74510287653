#pragma once
// Pictures from the application folder as the screens want them: item pictures enlarged and
// centred (a drawn stand-in for one that cannot be read), any other picture as it is.
#include "ui/Roles.h"

namespace sc {

class ImageLoader;

class AppPictures : public Pictures {
 public:
  explicit AppPictures(ImageLoader& images) : images_(images) {}
  void getItemBitmap(int64_t id, int scale, std::function<void(std::shared_ptr<Picture>)> callback) override;
  void loadImage(const std::string& path, std::function<void(CanvasPtr)> callback) override;

 private:
  ImageLoader& images_;
};

}  // namespace sc
