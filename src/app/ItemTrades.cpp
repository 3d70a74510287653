// Power-up and sale of an item entry, each behind its own confirmation.
#include "app/ItemTrades.h"

#include <cmath>

#include "rules/Items.h"
#include "rules/Status.h"

namespace sc {

Record* ItemTrades::entryAt(const EntryRef& ref) {
  Record& player = saving_.player();
  auto it = player.find(ref.list);
  if (it == player.end() || !it->is_array() || ref.index >= it->size()) return nullptr;
  return &(*it)[ref.index];
}

Record* ItemTrades::findEntry(const EntryRef& ref, int64_t id, int64_t level) {
  Record* e = entryAt(ref);
  return e && entryId(*e) == id && entryLevel(*e) == level ? e : nullptr;
}

void ItemTrades::itemDialog(EntryRef ref, const std::string& text, long long coin, void (*apply)(Record&),
                            Callback callback, Callback callbackCancel) {
  Record* e = entryAt(ref);
  int64_t id = entryId(*e), level = entryLevel(*e);
  pictures_.getItemBitmap(id, 10, [=, this](std::shared_ptr<Picture> pic) {
    BoxOptions o;
    o.text = text;
    o.py = 100;
    o.mode = BoxMode::Confirm;
    o.picture = pic;
    o.coin = coin;
    o.callback = [=, this] {
      // The list may have changed while the picture loaded: only the same item is touched.
      Record* target = findEntry(ref, id, level);
      if (!target) {
        dialogs_.closeTextbox(callbackCancel);
        return;
      }
      apply(*target);
      bank_.updateTotalCoinNum(coin);
      dialogs_.closeTextbox(callback);
    };
    o.callbackCancel = [=, this] { dialogs_.closeTextbox(callbackCancel); };
    dialogs_.openTextbox(std::move(o));
  });
}

void ItemTrades::itemPowerUp(EntryRef ref, Callback callback, Callback callbackCancel) {
  Record* e = entryAt(ref);
  ItemInfo before = e ? getItemInfo(entryId(*e), entryLevel(*e)) : ItemInfo{};
  if (!e || !std::isfinite(before.price_powerup)) {  // potions and keys have no price
    if (callbackCancel) callbackCancel();
    return;
  }
  itemDialog(ref, powerUpText(*e), -(long long)before.price_powerup, applyPowerUp, std::move(callback),
             std::move(callbackCancel));
}

void ItemTrades::itemSell(EntryRef ref, Callback callback, Callback callbackCancel) {
  Record* e = entryAt(ref);
  ItemInfo info = e ? getItemInfo(entryId(*e), entryLevel(*e)) : ItemInfo{};
  if (!e || !std::isfinite(info.price_sell)) {
    if (callbackCancel) callbackCancel();
    return;
  }
  itemDialog(ref, sellText(info), (long long)info.price_sell, applySale, std::move(callback),
             std::move(callbackCancel));
}

}  // namespace sc
