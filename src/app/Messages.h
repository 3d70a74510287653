#pragma once
// The message box and the back key: the screens' messages, the application's own notices that
// wait for them or come first, and the back-key handler each screen installs meanwhile.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/Roles.h"

namespace sc {

class Clock;
class Textbox;

class Messages : public Dialogs, public BackKey {
 public:
  // `box` makes the message box on first use and places it.
  Messages(Sounds& sounds, Clock& clock, Saving& saving, std::function<Textbox&()> box);
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;

  // ---- Dialogs: a screen's message
  void openTextbox(BoxOptions box) override;
  void closeTextbox(Callback callback = nullptr) override;
  // A notice of the application's own (a failed save): shown over whatever is in front,
  // after any message box a screen has open, and closed by a tap.
  void showNotice(const std::string& text);

  // ---- BackKey: the screens' handler; while a notice shows, their calls wait for its end
  void resetBackKeyFunc(Callback func = nullptr) override;
  void activateBackKey(bool flag) override;
  bool backKeyEnabled() const { return keys_.flag; }
  bool backKeyHasHandler() const { return bool(keys_.func); }
  // The back key pressed: nothing while it is off; else its handler, or `noHandler`.
  void backPressed(const Callback& noHandler);
  // The message box's own key, which reaches past the screens' bookkeeping.
  BackKey& boxKeys() { return boxKeys_; }

 private:
  struct Key {
    Callback func;
    bool flag = false;
  };
  class BoxKeys : public BackKey {
   public:
    explicit BoxKeys(Key& key) : key_(key) {}
    void resetBackKeyFunc(Callback func = nullptr) override {
      key_.func = std::move(func);
      key_.flag = false;
    }
    void activateBackKey(bool flag) override { key_.flag = flag; }

   private:
    Key& key_;
  };

  void showBox(BoxOptions box);
  void boxClosed();

  Sounds& sounds_;
  Clock& clock_;
  Saving& saving_;
  std::function<Textbox&()> box_;
  Key keys_;
  // While a notice shows, the screens' back-key calls land here and take effect when it closes.
  Key underNotice_;
  BoxKeys boxKeys_{keys_};
  bool noticeShowing_ = false;   // from a notice's opening to the end of its hide
  bool screenBoxBusy_ = false;   // from a screen's openTextbox to the end of its hide
  unsigned boxSerial_ = 0;       // bumps on every opening
  std::vector<std::string> pendingNotices_;
  std::optional<BoxOptions> pendingBox_;
};

}  // namespace sc
