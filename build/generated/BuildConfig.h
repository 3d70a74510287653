#pragma once
// Values of the build, not game rules (see the cache variables in CMakeLists.txt).
namespace sc::config {
inline constexpr const char* ANDROID_APP_ID = "com.example.spirecrawl";
inline constexpr const char* DESKTOP_APP_ID = "spirecrawl";
inline constexpr const char* GA_ANDROID = "UA-00000000-1";
inline constexpr const char* GA_IOS = "UA-00000000-2";
inline constexpr long long INSTALL_APP_ANDROID = 0;
inline constexpr const char* INSTALL_KEY_ANDROID = "00000000000000000000000000000000";
inline constexpr long long INSTALL_APP_IOS = 0;
inline constexpr const char* INSTALL_KEY_IOS = "00000000000000000000000000000000";
}  // namespace sc::config
