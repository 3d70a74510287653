/*
 * Turns the best floor and coins into ready-made addresses for Facebook, Twitter and mail, and
 * works out which achievements a tower has earned. Links::fromBuild gathers the build's settings,
 * and the caller passes them with the records to one of the address functions. Those join the
 * message lines, run each value through encode and leave out optional keys without a value.
 * Nothing is kept between calls.
 */
#include "home/Share.h"

#include <cctype>

#include "BuildConfig.h"
#include "model/Constants.h"
#include "widgets/Num.h"

namespace sc::share {

namespace {
using C = GameConstants;
constexpr const char* DESCRIPTION =
    "A simple and addictive flick-and-go dungeon exploration game. How tall will your tower grow?";
}  // namespace

std::string encode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // A plain char may be negative for UTF-8 bytes, which std::isalnum must not be given and which
    // would index hex out of range.
    const auto c = static_cast<unsigned char>(ch);
    bool keep = (c < 0x80 && std::isalnum(c)) || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' ||
                c == '*' || c == '\'' || c == '(' || c == ')';
    if (keep) {
      out += char(c);
    } else {
      out += '%';
      // High half first, then low: a space (0x20) becomes %20, and the two bytes C3 A9 of an
      // accented e become %C3%A9.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string floorLine(int64_t recordFloor) { return "Arrived at " + std::to_string(recordFloor) + "F! "; }
std::string coinLine(int64_t recordCoin) { return "Coin max: " + Num::format(recordCoin) + " "; }

Links Links::fromBuild() {
  return {config::DOWNLOAD_URL,      config::SOCIAL_APP_ID,     config::SHARE_REDIRECT_URL,
          config::SHARE_PICTURE_URL, config::FACEBOOK_FEED_URL, config::TWITTER_SHARE_URL};
}

namespace {
// A key of the query, left out where the build names no value for it.
std::string key(const char* name, const std::string& value) {
  // The leading & means this can't be a query's first key, so app_id and text are written out
  // after the ? instead.
  return value.empty() ? "" : std::string("&") + name + "=" + encode(value);
}
}  // namespace

std::string facebookAddress(const Links& l, int64_t recordFloor, int64_t recordCoin) {
  if (l.appId.empty()) return {};  // the dialog opens for a named application only
  // The application number is digits; encoding it too keeps a stray setting from adding keys.
  return l.facebook + "?app_id=" + encode(l.appId) + key("redirect_uri", l.redirect) + key("picture", l.picture) +
         "&name=" + encode(floorLine(recordFloor)) + key("link", l.download) + "&caption=" +
         encode(coinLine(recordCoin)) + "&description=" + encode(DESCRIPTION);
}

std::string twitterAddress(const Links& l, int64_t recordFloor, int64_t recordCoin) {
  // The # has to go through encode and become %23; left bare it would start the fragment and cut
  // off the url key.
  return l.twitter + "?text=" + encode(floorLine(recordFloor) + coinLine(recordCoin) + "#Spirecrawl") +
         key("url", l.download);
}

std::string mailAddress(const Links& l, int64_t recordFloor, int64_t recordCoin) {
  // The line break is written already encoded; passing it through encode would turn each % into
  // %25 and show it as text.
  return "mailto:?subject=" + encode("Play Spirecrawl!") + "&body=" +
         encode(floorLine(recordFloor) + coinLine(recordCoin)) + (l.download.empty() ? "" : "%0d%0a" + encode(l.download));
}

std::vector<int> achievementsEarned(int64_t floorMax, int64_t recordFloorClear) {
  // The tower's heights as the game counts them: every three floors up to 21, then 30.
  const int64_t heights[7] = {C::FLOOR_ADDABLE - C::FLOOR_SEP * 5, C::FLOOR_ADDABLE - C::FLOOR_SEP * 4,
                              C::FLOOR_ADDABLE - C::FLOOR_SEP * 3, C::FLOOR_ADDABLE - C::FLOOR_SEP * 2,
                              C::FLOOR_ADDABLE - C::FLOOR_SEP,     C::FLOOR_ADDABLE,
                              C::FLOOR_MAX};
  std::vector<int> out;
  // Heights rise with the index, so a tower of 13 floors passes 6, 9 and 12 and yields 0, 1 and 2.
  for (int i = 0; i < 7; ++i)
    if (floorMax >= heights[i]) out.push_back(i);
  // The last one asks for the top floor to be cleared, not just built, so it is tested against the
  // other record.
  if (recordFloorClear >= C::FLOOR_MAX) out.push_back(7);
  return out;
}

}  // namespace sc::share
