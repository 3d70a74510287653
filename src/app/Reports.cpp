// The analytics tracker and the install tracking, as the game reports to them.
#include "app/Reports.h"

#include <stdexcept>

#include "BuildConfig.h"
#include "platform/Platform.h"

namespace sc {

Reports::~Reports() = default;

void Reports::start() {
  if (analytics_) {
    try {
      tracker_ = analytics_->getTracker(android_ ? config::GA_ANDROID : config::GA_IOS);
    } catch (const std::invalid_argument&) {
      tracker_.reset();
    }
  }
  trackEvent("app", "start");
}

void Reports::trackEvent(const std::string& category, const std::string& action,
                         const std::optional<std::string>& label, long long value) {
  if (!tracker_) return;
  AnalyticsEvent e{category, action, label, std::nullopt};
  if (value != -9999) e.value = value;
  tracker_->send(e);
}

void Reports::trackException(const std::string& description) {
  if (!tracker_) return;
  tracker_->sendException(description, false);
}

void Reports::sendConversion() {
  // Once per application start, however the home screen got there.
  if (conversionSent_ || !install_) return;
  conversionSent_ = true;
  auto client = install_->makeClient();
  if (!client) return;
  if (android_) client->start(config::INSTALL_APP_ANDROID, config::INSTALL_KEY_ANDROID);
  else client->start(config::INSTALL_APP_IOS, config::INSTALL_KEY_IOS);
  client->setAdOptimize(false);
}

void Reports::sendLtv(unsigned, const std::optional<std::string>&, long long) {
  // Deliberately without effect: the install-tracking service takes no lifetime values.
}

}  // namespace sc
