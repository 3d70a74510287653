#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/SoundBoard.h"
#include "model/Constants.h"
#include "model/Record.h"
#include "platform/Platform.h"
#include "screens/Textbox.h"

namespace sc {

class Home;
class Dungeon;
class StatusUp;
class Setting;
class ItemList;
class Gameover;
class Picture;
class Screen;
class Focus;
struct ItemInfo;
struct MonsterInfo;

// The root controller: owns the record, creates and stacks the screens, owns the back key,
// and offers the shared services the screens call back into (the Host).
class Game : public Host, public GameConstants, private BoxKeys {
 public:
  explicit Game(Platform& platform);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform() { return p_; }
  Stage& stage() override { return p_.stage; }
  const NodePtr& root() const { return p_.stage.root(); }

  // ---- Host
  Clock& clock() override { return p_.clock; }
  Random& random() override { return p_.random; }
  Random& cosmetic() override { return p_.cosmetic; }
  Record& player() override { return player_; }
  bool saveData(const std::string& key, const Record& value) override;
  bool saveData(SaveEntries entries) override;
  Record loadData(const std::string& key) override;  // null when missing or false-like
  void cleanEmptyItem() override;
  void resetStatus() override;
  void playSound(const std::string& name, int vol = 100, int loop = 0, double fadeIn = 0) override;
  void setSoundVolume(const std::string& name, int vol, double fade = 0) override;
  void stopSound(const std::string& name, double fadeOut = 0) override;
  void activateSound(bool flag = true) override;
  void resetBackKeyFunc(Callback func = nullptr) override;
  void activateBackKey(bool flag) override;
  void openTextbox(BoxOptions box) override;
  void closeTextbox(Callback callback = nullptr) override;
  void openHome() override;
  void launchDungeon() override;
  void openStatusUp(Callback callback) override;
  void noteDefeat(bool fasterFoe) override { speedTip_ = speedTip_ || fasterFoe; }
  void openSetting(Callback callback) override;
  void openItemList(int mode, SelectCallback callback, Callback callbackCancel = nullptr, int itemType = -1,
                    std::optional<Record> itemArr = std::nullopt) override;
  void openGameover(bool escaped = false) override;
  void saveCoinAndReset() override;
  void updateTotalCoinNum(long long num) override;
  void getItemBitmap(int64_t id, int scale, std::function<void(std::shared_ptr<Picture>)> callback) override;
  void loadImage(const std::string& path, std::function<void(CanvasPtr)> callback) override;
  void itemPowerUp(EntryRef entry, Callback callback, Callback callbackCancel) override;
  void itemSell(EntryRef entry, Callback callback, Callback callbackCancel) override;
  void trackEvent(const std::string& category, const std::string& action,
                  const std::optional<std::string>& label = std::nullopt, long long value = -9999) override;
  void trackException(const std::string& description) override;
  void sendConversion() override;
  void sendLtv(unsigned conversionId, const std::optional<std::string>& key = std::nullopt,
               long long value = -9999) override;
  bool isAndroid() const override;
  void openAddress(const std::string& address) override;
  GameServices* gameServices() override { return p_.services; }

  // ---- the record
  Record clone(const Record& value) const { return cloneRecord(value); }
  Store& getSO() { return p_.store; }
  // After the store was written past saveData (the driver's put): the next save writes all.
  void forgetSavedBytes() { savedBytes_.clear(); }
  void prepareExpedition();

  // ---- screens (made on first use, kept to the end)
  std::shared_ptr<Home> home;
  std::shared_ptr<Dungeon> dungeon;
  std::shared_ptr<StatusUp> statusup;
  std::shared_ptr<Setting> setting;
  std::shared_ptr<ItemList> itemlist;
  std::shared_ptr<Textbox> textbox;
  std::shared_ptr<Gameover> gameover;
  NodePtr cover;

  // ---- rules, as the controller offers them
  ItemInfo getItemInfo(int64_t id, int64_t level = 1) const;
  MonsterInfo getMonsterInfo(int64_t id, int64_t level = 1) const;
  uint64_t getRealNum(const std::string& stat) const;

  // ---- keys
  bool backKeyEnabled() const { return keys_.flag; }
  bool backKeyHasHandler() const { return bool(keys_.func); }
  void keyDown(Key k);
  // The keyboard and pad focus among the front panel's buttons (null: none).
  Node* focused() const;

  // ---- sound, as tests and the driver look at it
  double soundVolume() const { return sounds_.startVolume(); }
  SoundWrapper* soundWrapper(const std::string& name) { return sounds_.wrapper(name); }
  std::vector<SoundLogEntry> takeSoundLog() { return sounds_.takeLog(); }
  bool hasTracker() const { return bool(tracker_); }

  // ---- display quality (the renderer reads it; the game only switches it)
  enum class Quality { Low, Medium, High };
  Quality quality() const { return quality_; }

  static constexpr const char* DAMAGED_SAVE_TEXT =
      "Your saved data could not be read. It was kept aside and a new game has started.";
  static constexpr const char* UNAVAILABLE_SAVE_TEXT =
      "Your saved data could not be opened (the disk may be full, read-only, or the game may already be running). "
      "Your progress is safe; close the game and try again.";
  static constexpr const char* NOT_KEPT_ASIDE_TEXT =
      "Your saved data could not be read, and no copy of it could be kept aside (the disk may be full or "
      "read-only). It has been left as it is and nothing will be saved; close the game and try again.";
  static constexpr const char* SAVE_FAILED_TEXT = "You can't save. (Maybe not enough disk space.)";
  static constexpr const char* EXIT_TEXT = "Exit this application?";

  bool exited() const { return exited_; }

  // A notice of the application's own (a failed save): shown over whatever is in front,
  // after any message box a screen has open, and closed by a tap.
  void showNotice(const std::string& text);

 private:
  struct BackKey {
    Callback func;
    bool flag = false;
  };
  // BoxKeys: the message box's own back-key calls.
  void boxBackKeyFunc(Callback func) override;
  void boxActivateBackKey(bool flag) override;

  void loadPlayer();
  // The stored value, null when missing or false-like; `unreadable` when it does not parse.
  Record readStored(const std::string& key, bool* unreadable);
  void onBack();
  Textbox& box();
  void showBox(BoxOptions box);
  void boxClosed();
  Record* entryAt(const EntryRef& ref);
  // The confirmation of a power-up or a sale: the item's picture, the text and the coins.
  void itemDialog(EntryRef ref, const std::string& text, long long coin, void (*apply)(Record&), Callback callback,
                  Callback callbackCancel);
  // The entry a dialog was asked about, if it is still there and still the same item.
  Record* findEntry(const EntryRef& ref, int64_t id, int64_t level);
  Screen* frontScreen() const;
  std::vector<Node*> focusOrder() const;  // the front screen's buttons, unless it is the dungeon
  template <class T>
  std::shared_ptr<T> makeScreen(std::shared_ptr<T>& slot);

  Platform& p_;
  Record player_;
  BackKey keys_;
  // While a notice shows, the screens' back-key calls land here and take effect when it closes.
  BackKey underNotice_;
  bool noticeShowing_ = false;   // from a notice's opening to the end of its hide
  bool speedTip_ = false;        // a faster monster won; the next status screen says why
  bool screenBoxBusy_ = false;   // from a screen's openTextbox to the end of its hide
  unsigned boxSerial_ = 0;       // bumps on every opening
  std::vector<std::string> pendingNotices_;
  std::optional<BoxOptions> pendingBox_;
  SoundBoard sounds_;
  std::shared_ptr<AnalyticsTracker> tracker_;
  Quality quality_ = Quality::Low;
  bool exited_ = false;
  std::string storeNotice_;  // what start-up found wrong with the save, told once the home screen is up
  bool conversionSent_ = false;
  int keyListener_ = 0, activateListener_ = 0, deactivateListener_ = 0;
  std::unique_ptr<Focus> focus_;
  std::map<std::string, std::string, std::less<>> savedBytes_;  // last bytes each key was stored with
};

}  // namespace sc
