#pragma once
// Usage reports to the analytics service and the install tracking's start, each skipped
// where the device has no such service.
#include <memory>
#include <optional>
#include <string>

#include "ui/Roles.h"

namespace sc {

class Analytics;
class AnalyticsTracker;
class InstallTracking;

class Reports : public Telemetry {
 public:
  // `android` chooses the analytics property and the install-tracking application.
  Reports(Analytics* analytics, InstallTracking* install, bool android)
      : analytics_(analytics), install_(install), android_(android) {}
  ~Reports() override;
  // Obtains the tracker (none when the service refuses the property) and reports the start.
  void start();
  bool hasTracker() const { return bool(tracker_); }

  void trackEvent(const std::string& category, const std::string& action,
                  const std::optional<std::string>& label = std::nullopt, long long value = -9999) override;
  void trackException(const std::string& description) override;
  void sendConversion() override;
  void sendLtv(unsigned conversionId, const std::optional<std::string>& key = std::nullopt,
               long long value = -9999) override;

 private:
  Analytics* analytics_;
  InstallTracking* install_;
  bool android_;
  std::shared_ptr<AnalyticsTracker> tracker_;
  bool conversionSent_ = false;
};

}  // namespace sc
