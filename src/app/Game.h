#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/Record.h"
#include "app/Screen.h"
#include "platform/Platform.h"

namespace sc {

class Home;
class Dungeon;
class StatusUp;
class Setting;
class ItemList;
class Textbox;
class Gameover;
class SoundWrapper;
class Picture;

// What the driver and tests see of every playback the game asked for.
struct SoundLogEntry {
  std::string name;
  int vol;
  int loop;
  double fade;
  std::string kind;  // "play", "volume" or "stop"
};


// The root controller: owns the record, creates and stacks the screens, owns the back key,
// and offers the shared services the screens call back into.
class Game : public GameConstants {
 public:
  explicit Game(Platform& platform);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform() { return p_; }
  Clock& clock() { return *p_.clock; }
  Stage& stage() { return *p_.stage; }
  Random& random() { return *p_.random; }
  Random& cosmetic() { return *p_.cosmetic; }
  const NodePtr& root() const { return p_.stage->root(); }

  // ---- the record and the store
  Record player;
  bool saveData(const std::string& key, const Record& value);
  Record loadData(const std::string& key);  // null when missing or false-like
  Record clone(const Record& value) const { return cloneRecord(value); }
  void cleanEmptyItem();
  Store& getSO() { return *p_.store; }
  // The first-start record and the new-expedition values, in their order.
  static Record firstStartRecord();
  void prepareExpedition();
  // Keeps every good key of a loaded record, restoring the rest to their defaults.
  static Record sanitize(const Record& loaded);
  void resetStatus();

  // ---- screens
  std::shared_ptr<Home> home;
  std::shared_ptr<Dungeon> dungeon;
  std::shared_ptr<StatusUp> statusup;
  std::shared_ptr<Setting> setting;
  std::shared_ptr<ItemList> itemlist;
  std::shared_ptr<Textbox> textbox;
  std::shared_ptr<Gameover> gameover;
  NodePtr cover;

  void openHome();
  void launchDungeon();
  void openStatusUp(Callback callback);
  void openSetting(Callback callback);
  void openItemList(int mode, Callback callback, Callback callbackCancel = nullptr, int itemType = -1,
                    std::optional<Record> itemArr = std::nullopt);
  void openTextbox(const std::string& text, double py = 0, double baseAlpha = 0.5, int mode = 0,
                   Callback callback = nullptr, Callback callbackCancel = nullptr,
                   std::shared_ptr<Picture> picture = nullptr, long long coin = 0);
  void closeTextbox(Callback callback = nullptr);
  void openGameover(bool escaped = false);
  void saveCoinAndReset();
  void updateTotalCoinNum(long long num);

  // ---- rules, as the screens reach them
  struct ItemInfo getItemInfo(int64_t id, int64_t level = 1) const;
  struct MonsterInfo getMonsterInfo(int64_t id, int64_t level = 1) const;
  uint64_t getRealNum(const std::string& stat) const;
  static uint64_t getQuotaExp(uint64_t level);
  static std::string getItemDetailStr(const struct ItemInfo& item);
  // The item's picture enlarged by a whole factor, centred on its origin, on a later frame.
  // A file that cannot be read gives a drawn stand-in, so callers never wait for ever.
  void getItemBitmap(int64_t id, int scale, std::function<void(std::shared_ptr<Picture>)> callback);
  // Confirmation dialogs that change `entry` (an [id, level] inside the record) in place.
  void itemPowerUp(Record& entry, Callback callback, Callback callbackCancel);
  void itemSell(Record& entry, Callback callback, Callback callbackCancel);

  // ---- back key
  void resetBackKeyFunc(Callback func = nullptr);
  void activateBackKey(bool flag);
  bool backKeyEnabled() const { return backkeyFlg_; }
  bool backKeyHasHandler() const { return bool(backkeyFunc_); }
  void keyDown(Key k);

  // ---- sound
  void playSound(const std::string& name, int vol = 100, int loop = 0, double fadeIn = 0);
  void setSoundVolume(const std::string& name, int vol, double fade = 0);
  void stopSound(const std::string& name, double fadeOut = 0);
  void activateSound(bool flag = true);
  double soundVolume() const { return soundVolume_; }
  SoundWrapper* soundWrapper(const std::string& name);
  std::vector<SoundLogEntry> takeSoundLog();

  // ---- usage reports
  void trackEvent(const std::string& category, const std::string& action,
                  const std::optional<std::string>& label = std::nullopt, long long value = -9999);
  void trackException(const std::string& description);
  void sendConversion();
  void sendLtv(unsigned conversionId, const std::optional<std::string>& key = std::nullopt, long long value = -9999);
  bool isAndroid() const;
  bool hasTracker() const { return bool(tracker_); }

  // ---- display quality (the renderer reads it; the game only switches it)
  enum class Quality { Low, Medium, High };
  Quality quality() const { return quality_; }
  // The notice shown at start when the save could not be read.
  static constexpr const char* DAMAGED_SAVE_TEXT =
      "Your saved data could not be read. It was kept aside and a new game has started.";
  static constexpr const char* SAVE_FAILED_TEXT = "You can't save. (Maybe not enough disk space.)";
  static constexpr const char* EXIT_TEXT = "Exit this application?";

  // Called by the platform when the player confirmed leaving.
  bool exited() const { return exited_; }

 private:
  void loadPlayer();
  // The stored value, null when missing or false-like; `unreadable` when it does not parse.
  Record readStored(const std::string& key, bool* unreadable);
  // A notice in the message box that closes on a tap.
  void showNotice(const std::string& text);
  void onBack();
  template <class T>
  std::shared_ptr<T> makeScreen(std::shared_ptr<T>& slot);

  Platform& p_;
  Callback backkeyFunc_;
  bool backkeyFlg_ = false;
  std::map<std::string, std::unique_ptr<SoundWrapper>> sounds_;
  double soundVolume_ = 1;
  std::vector<SoundLogEntry> soundLog_;
  std::shared_ptr<AnalyticsTracker> tracker_;
  Quality quality_ = Quality::Low;
  bool exited_ = false;
  bool damagedNotice_ = false;
  int keyListener_ = 0, activateListener_ = 0, deactivateListener_ = 0;
};

}  // namespace sc
