// The game put together: the application's parts, the screens they serve, which screen lies
// where, and the way between the screens.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPictures.h"
#include "app/ItemTrades.h"
#include "app/Messages.h"
#include "app/Reports.h"
#include "app/Saves.h"
#include "app/SoundBoard.h"
#include "model/Constants.h"
#include "model/Record.h"
#include "platform/Platform.h"
#include "ui/Roles.h"
#include "ui/ScreenStack.h"

namespace sc {

class Home;
class Dungeon;
class StatusUp;
class Setting;
class ItemList;
class Textbox;
class Gameover;
class Focus;

// The root controller: makes the application's parts and hands each screen the roles it
// uses, creates and stacks the screens, opens and closes them, and owns the keys.
class Game : public Navigation, public Bank, public Outside, public GameConstants {
  // The parts the screens' roles come from: made before the screens, gone after them.
  Platform& p_;
  Saves saves_;
  SoundBoard sounds_;
  Messages messages_;
  AppPictures pictures_;
  std::unique_ptr<Reports> reports_;
  ItemTrades trades_;
  ScreenStack stack_;

 public:
  // `reports` stands in for the game's own (a test keeps what they were asked).
  explicit Game(Platform& platform, std::unique_ptr<Reports> reports = nullptr);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Platform& platform() { return p_; }
  Stage& stage() { return p_.stage; }
  Clock& clock() { return p_.clock; }
  const NodePtr& root() const { return p_.stage.root(); }

  // ---- the application's parts
  Player& player() { return saves_.player(); }
  Saves& saves() { return saves_; }
  SoundBoard& sounds() { return sounds_; }
  Messages& messages() { return messages_; }
  Reports& reports() { return *reports_; }
  AppPictures& pictures() { return pictures_; }
  ItemTrades& trades() { return trades_; }
  const ScreenStack& screens() const { return stack_; }
  void prepareExpedition();

  // ---- Navigation
  void openHome() override;
  void launchDungeon() override;
  void openStatusUp(Callback callback) override;
  void noteDefeat(bool fasterFoe) override { speedTip_ = speedTip_ || fasterFoe; }
  void openSetting(Callback callback) override;
  void openItemList(ListMode mode, SelectCallback callback, Callback callbackCancel = nullptr, int itemType = -1,
                    const ItemEntry* itemArr = nullptr) override;
  void openGameover(bool escaped = false) override;
  // ---- Bank
  void saveCoinAndReset() override;
  void updateTotalCoinNum(long long num) override;
  // ---- Outside
  bool isAndroid() const override { return runsOnAndroid(p_); }
  static bool runsOnAndroid(const Platform& platform);
  void openAddress(const std::string& address) override;
  GameServices* gameServices() override { return p_.services; }
  std::string page(Page which) const override;

  // ---- screens (made on first use, kept to the end)
  std::shared_ptr<Home> home;
  std::shared_ptr<Dungeon> dungeon;
  std::shared_ptr<StatusUp> statusup;
  std::shared_ptr<Setting> setting;
  std::shared_ptr<ItemList> itemlist;
  std::shared_ptr<Textbox> textbox;
  std::shared_ptr<Gameover> gameover;
  NodePtr cover;

  // ---- keys
  void keyDown(Key k);
  // The keyboard and pad focus among the front panel's buttons (null: none).
  Node* focused() const;

  // ---- display quality (the renderer reads it; the game only switches it)
  enum class Quality { Low, Medium, High };
  Quality quality() const { return quality_; }

  static constexpr const char* EXIT_TEXT = "Exit this application?";

  bool exited() const { return exited_; }

 private:
  Textbox& box();
  void askExit();
  std::vector<Node*> focusOrder() const;  // the front screen's buttons, unless it is the dungeon

  Quality quality_ = Quality::Low;
  bool exited_ = false;
  bool speedTip_ = false;  // a faster monster won; the next status screen says why
  Connection keyHook_, activateHook_, deactivateHook_;
  std::unique_ptr<Focus> focus_;
};

}  // namespace sc
