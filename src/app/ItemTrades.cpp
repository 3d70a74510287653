// Power-up and sale of an item entry, each behind its own confirmation.
// The price is checked against the bank in the dialog, which disables Yes when it cannot pay.
#include "app/ItemTrades.h"

#include <cmath>
#include <span>

#include "rules/Items.h"
#include "rules/Status.h"

namespace sc {

ItemEntry* ItemTrades::entryAt(const EntryRef& ref) {
  Player& player = saving_.player();
  std::span<ItemEntry> list = ref.list == EntryRef::List::Worn   ? std::span<ItemEntry>(player.gear)
                              : ref.list == EntryRef::List::Item ? std::span<ItemEntry>(player.item)
                                                                 : std::span<ItemEntry>(player.item_box);
  return ref.index < list.size() ? &list[ref.index] : nullptr;
}

ItemEntry* ItemTrades::findEntry(const EntryRef& ref, int64_t id, int64_t level) {
  ItemEntry* e = entryAt(ref);
  return e && e->id == id && e->level == level ? e : nullptr;
}

void ItemTrades::itemDialog(EntryRef ref, const std::string& text, long long coin, void (*apply)(ItemEntry&),
                            Callback callback, Callback callbackCancel) {
  ItemEntry* e = entryAt(ref);
  int64_t id = e->id, level = e->level;
  pictures_.getItemBitmap(id, 10, [=, this](std::shared_ptr<Picture> pic) {
    BoxOptions o;
    o.text = text;
    o.py = 100;
    o.mode = BoxMode::Confirm;
    o.picture = pic;
    o.coin = coin;
    o.callback = [=, this] {
      // The list may have changed while the picture loaded: only the same item is touched.
      ItemEntry* target = findEntry(ref, id, level);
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
  ItemEntry* e = entryAt(ref);
  ItemInfo before = e ? getItemInfo(e->id, e->level) : ItemInfo{};
  if (!e || !std::isfinite(before.price_powerup)) {  // potions and keys have no price
    if (callbackCancel) callbackCancel();
    return;
  }
  itemDialog(ref, powerUpText(*e), -(long long)before.price_powerup, applyPowerUp, std::move(callback),
             std::move(callbackCancel));
}

void ItemTrades::itemSell(EntryRef ref, Callback callback, Callback callbackCancel) {
  ItemEntry* e = entryAt(ref);
  ItemInfo info = e ? getItemInfo(e->id, e->level) : ItemInfo{};
  if (!e || !std::isfinite(info.price_sell)) {
    if (callbackCancel) callbackCancel();
    return;
  }
  itemDialog(ref, sellText(info), (long long)info.price_sell, applySale, std::move(callback),
             std::move(callbackCancel));
}

}  // namespace sc
