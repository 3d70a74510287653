// What a share sends: the best floor and coins as a message, and the address of each site
// that takes it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sc::share {

// Percent-encodes UTF-8 text for an address, keeping only letters, digits and - _ . ! ~ * ' ( ).
std::string encode(std::string_view text);

// The two lines every message carries: "Arrived at 12F! " and "Coin max: 1,234,567 ".
std::string floorLine(int64_t recordFloor);
std::string coinLine(int64_t recordCoin);

// What a message links to; the defaults are the build's settings.
struct Links {
  std::string download, appId, redirect, picture, facebook, twitter;
  static Links fromBuild();
};

std::string facebookAddress(const Links& links, int64_t recordFloor, int64_t recordCoin);
std::string twitterAddress(const Links& links, int64_t recordFloor, int64_t recordCoin);
std::string mailAddress(const Links& links, int64_t recordFloor, int64_t recordCoin);

// Indexes (0 to 7) of the achievements the tower has earned, in their order.
std::vector<int> achievementsEarned(int64_t floorMax, int64_t recordFloorClear);

}  // namespace sc::share
