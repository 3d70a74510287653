#include "screens/Setting.h"

namespace sc {

Setting::Setting(Host& host) : PanelScreen(host, "Setting", "Equipment") {}
void Setting::init(Record& /*player*/, Callback callback) { show("Your equipment.", std::move(callback)); }

}  // namespace sc
