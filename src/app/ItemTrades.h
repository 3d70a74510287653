#pragma once
// The confirmations of an item's power-up and sale: picture, text and price in the message
// box, then the change of the entry in place and the bank's share.
#include <cstdint>
#include <string>

#include "ui/Roles.h"

namespace sc {

class ItemTrades : public ItemDialogs {
 public:
  ItemTrades(Saving& saving, Pictures& pictures, Dialogs& dialogs, Bank& bank)
      : saving_(saving), pictures_(pictures), dialogs_(dialogs), bank_(bank) {}
  void itemPowerUp(EntryRef entry, Callback callback, Callback callbackCancel) override;
  void itemSell(EntryRef entry, Callback callback, Callback callbackCancel) override;

 private:
  Record* entryAt(const EntryRef& ref);
  // The entry a dialog was asked about, if it is still there and still the same item.
  Record* findEntry(const EntryRef& ref, int64_t id, int64_t level);
  void itemDialog(EntryRef ref, const std::string& text, long long coin, void (*apply)(Record&), Callback callback,
                  Callback callbackCancel);

  Saving& saving_;
  Pictures& pictures_;
  Dialogs& dialogs_;
  Bank& bank_;
};

}  // namespace sc
