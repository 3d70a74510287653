// What screens and widgets may ask of the application, one small role each; a screen or a
// widget is handed only the roles it uses. The rules (items, monsters, status) are plain
// functions and not here; time is the clock of the stage a node hangs in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "model/Player.h"
#include "model/RecordType.h"
#include "platform/Canvas.h"

namespace sc {

class Picture;
class GameServices;

using Callback = std::function<void()>;
// The inventory's answer in its select modes: the chosen entry's index in its list.
using SelectCallback = std::function<void(size_t index)>;

// Sound by name (volumes 0..100).
class Sounds {
 public:
  virtual ~Sounds() = default;
  virtual void playSound(const std::string& name, int vol = 100, int loop = 0, double fadeIn = 0) = 0;
  virtual void setSoundVolume(const std::string& name, int vol, double fade = 0) = 0;
  virtual void stopSound(const std::string& name, double fadeOut = 0) = 0;
  // On follows the player's sound setting; off mutes everything.
  virtual void activateSound(bool flag = true) = 0;
};

// The back key: one handler (none asks whether to leave the application) and a switch.
class BackKey {
 public:
  virtual ~BackKey() = default;
  virtual void resetBackKeyFunc(Callback func = nullptr) = 0;
  virtual void activateBackKey(bool flag) = 0;
};

enum class BoxMode { Normal = 0, Confirm = 1, Escape = 2 };

// What the item list is opened for: the bag or box itself, or the choice for a gear or an
// accessory slot.
enum class ListMode { MODE_NORMAL, MODE_GEAR_SELECT, MODE_ACCESSORY_SELECT };

// One message box: what it says, where, and what its answers do. Only the text is required.
struct BoxOptions {
  std::string text;
  double py = 0;
  double baseAlpha = 0.5;
  BoxMode mode = BoxMode::Normal;
  Callback callback;        // a tap (normal mode), Yes or Continue
  Callback callbackCancel;  // No, Leave, or the back key in the two button modes
  std::shared_ptr<Picture> picture;
  long long coin = 0;  // what the confirmed action adds to the bank; 0 shows no amount
};

// The message box.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void openTextbox(BoxOptions box) = 0;
  virtual void closeTextbox(Callback callback = nullptr) = 0;
};

// Opening the screens, and the end of an expedition.
class Navigation {
 public:
  virtual ~Navigation() = default;
  virtual void openHome() = 0;
  virtual void launchDungeon() = 0;
  virtual void openStatusUp(Callback callback) = 0;
  // A battle was lost; `fasterFoe` when the monster struck more often than the hero.
  virtual void noteDefeat(bool fasterFoe) { (void)fasterFoe; }
  virtual void openSetting(Callback callback) = 0;
  // Normal mode calls `callback` with no meaning in its index; the select modes with the
  // chosen index, or `callbackCancel` when closed without a choice. `itemArr`, read at once,
  // is the entry the slot being chosen for holds.
  virtual void openItemList(ListMode mode, SelectCallback callback, Callback callbackCancel = nullptr,
                            int itemType = -1, const ItemEntry* itemArr = nullptr) = 0;
  virtual void openGameover(bool escaped = false) = 0;
};

// The bank outside an expedition.
class Bank {
 public:
  virtual ~Bank() = default;
  // Adds to the bank through the home screen's counter and saves.
  virtual void updateTotalCoinNum(long long num) = 0;
  // Ends the expedition without a result screen: its coins go to the bank, its items are lost.
  virtual void saveCoinAndReset() = 0;
};

// A save point's pieces, written together so that a kill never leaves half of them.
using SaveEntries = std::initializer_list<std::pair<const char*, const Record*>>;

// The record and the store.
class Saving {
 public:
  virtual ~Saving() = default;
  virtual Player& player() = 0;
  // A save point: the record, and the other pieces given, in one write.
  virtual bool savePlayer(SaveEntries with = {}) = 0;
  virtual bool saveData(const std::string& key, const Record& value) = 0;
  virtual Record loadData(const std::string& key) = 0;  // null when missing or false-like
  // Drops the empty places of the carried items and the item box.
  virtual void cleanEmptyItem() = 0;
  // The first start's hints: whether one has done its work, and marking it so for good (kept
  // beside the record, not in it, with the record's next save).
  virtual bool hintUsed(const std::string& id) const = 0;
  virtual void useHint(const std::string& id) = 0;
};

// Pictures, delivered on a later frame.
class Pictures {
 public:
  virtual ~Pictures() = default;
  // Item pictures come enlarged and centred; a file that cannot be read gives a drawn stand-in.
  virtual void getItemBitmap(int64_t id, int scale, std::function<void(std::shared_ptr<Picture>)> callback) = 0;
  // Any picture of the application folder ("img_monster/m101.png"); null when unreadable.
  virtual void loadImage(const std::string& path, std::function<void(CanvasPtr)> callback) = 0;
};

// Where an item entry lives in the record. Dialogs that wait for a picture hold this rather
// than a pointer, and look again when they answer, so a list replaced meanwhile is noticed.
struct EntryRef {
  enum class List { Item, ItemBox, Worn };  // Worn: the gear kept at home
  List list = List::ItemBox;
  size_t index = 0;
};

// Confirmation dialogs that change the entry in place: a power-up and a sale.
class ItemDialogs {
 public:
  virtual ~ItemDialogs() = default;
  virtual void itemPowerUp(EntryRef entry, Callback callback, Callback callbackCancel) = 0;
  virtual void itemSell(EntryRef entry, Callback callback, Callback callbackCancel) = 0;
};

// Usage reports and install tracking.
class Telemetry {
 public:
  virtual ~Telemetry() = default;
  virtual void trackEvent(const std::string& category, const std::string& action,
                          const std::optional<std::string>& label = std::nullopt, long long value = -9999) = 0;
  virtual void trackException(const std::string& description) = 0;
  virtual void sendConversion() = 0;
  virtual void sendLtv(unsigned conversionId, const std::optional<std::string>& key = std::nullopt,
                       long long value = -9999) = 0;
};

// The world outside the game.
class Outside {
 public:
  virtual ~Outside() = default;
  virtual bool isAndroid() const = 0;
  // Opens an address in the system browser or mail client; failures are ignored.
  virtual void openAddress(const std::string& address) = 0;
  // The game-services facility, or null where the device has none.
  virtual GameServices* gameServices() = 0;
  // The build's pages: the store's rating page for this platform and the credits' two. Empty
  // where the build names none, and then nothing leads there.
  enum class Page { Review, Developer, Publisher };
  virtual std::string page(Page which) const = 0;
};

}  // namespace sc
