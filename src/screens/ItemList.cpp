#include "screens/ItemList.h"

namespace sc {

ItemList::ItemList(Host& host) : PanelScreen(host, "ItemList", "Items") {}
void ItemList::init(Record& player, int mode, SelectCallback callback, Callback callbackCancel, int /*itemType*/,
                    std::optional<Record> /*itemArr*/) {
  size_t n = player["item_box"].is_array() ? player["item_box"].size() : 0;
  Callback done = mode == MODE_NORMAL ? Callback([callback] {
    if (callback) callback(0);
  })
                                      : std::move(callbackCancel);
  show(std::to_string(n) + " items in the box.", std::move(done));
}

}  // namespace sc
