// The message box as the application runs it: screens' messages, notices, the back key.
#include "app/Messages.h"

#include "platform/Clock.h"
#include "screens/Textbox.h"

namespace sc {

Messages::Messages(Sounds& sounds, Clock& clock, Saving& saving, std::function<Textbox&()> box)
    : sounds_(sounds), clock_(clock), saving_(saving), box_(std::move(box)) {}

void Messages::showBox(BoxOptions options) {
  sounds_.playSound("se_open", 30);
  ++boxSerial_;
  box_().open(saving_.player(), std::move(options));
}

void Messages::openTextbox(BoxOptions options) {
  // A notice keeps the box until it is tapped away; the screen's message follows it.
  if (noticeShowing_) {
    pendingBox_ = std::move(options);
    return;
  }
  screenBoxBusy_ = true;
  showBox(std::move(options));
}

void Messages::closeTextbox(Callback callback) {
  if (noticeShowing_) {
    // The screen's message never showed, or gave way to the notice: it is simply dropped.
    pendingBox_.reset();
    if (callback) clock_.nextFrame(std::move(callback));
    return;
  }
  sounds_.playSound("se_close", 30);
  unsigned serial = boxSerial_;
  box_().close([this, serial, callback = std::move(callback)] {
    if (callback) callback();
    if (serial == boxSerial_) boxClosed();  // unless the callback opened the next message
  });
}

void Messages::boxClosed() {
  screenBoxBusy_ = false;
  if (!pendingNotices_.empty()) {
    std::string text = pendingNotices_.front();
    pendingNotices_.erase(pendingNotices_.begin());
    showNotice(text);
  }
}

void Messages::showNotice(const std::string& text) {
  if (screenBoxBusy_ || noticeShowing_) {
    for (auto& t : pendingNotices_)
      if (t == text) return;
    pendingNotices_.push_back(text);
    return;
  }
  noticeShowing_ = true;
  underNotice_ = keys_;
  BoxOptions o;
  o.text = text;
  o.callback = [this] {
    sounds_.playSound("se_close", 30);
    unsigned serial = boxSerial_;
    box_().close([this, serial] {
      if (serial != boxSerial_) return;
      noticeShowing_ = false;
      keys_ = underNotice_;  // the back key as the screen in front left it meanwhile
      if (pendingBox_) {
        BoxOptions next = std::move(*pendingBox_);
        pendingBox_.reset();
        openTextbox(std::move(next));
      } else if (!pendingNotices_.empty()) {
        std::string t = pendingNotices_.front();
        pendingNotices_.erase(pendingNotices_.begin());
        showNotice(t);
      }
    });
  };
  showBox(std::move(o));
}

void Messages::resetBackKeyFunc(Callback func) {
  Key& k = noticeShowing_ ? underNotice_ : keys_;
  k.func = std::move(func);
  k.flag = false;
}

void Messages::activateBackKey(bool flag) { (noticeShowing_ ? underNotice_ : keys_).flag = flag; }

void Messages::backPressed(const Callback& noHandler) {
  if (!keys_.flag) return;
  if (keys_.func) {
    auto fn = keys_.func;
    fn();
    return;
  }
  if (noHandler) noHandler();
}

}  // namespace sc
