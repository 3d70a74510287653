// The generated pictures: every item and monster id of the rules' tables has a well-formed PNG
// of the right size beside the program, and the icon comes in every size desktops ask for.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rules/Items.h"
#include "rules/Monsters.h"

namespace {

struct PngHeader {
  std::uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
};

std::uint32_t crc32(const std::uint8_t* data, size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Reads the signature and the IHDR chunk (checking its CRC) and requires the
// file to end with an IEND chunk, so truncated or corrupt files fail.
std::optional<PngHeader> readPng(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "missing";
    return std::nullopt;
  }
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::array<std::uint8_t, 8> SIG{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 + 25 + 12 || !std::equal(SIG.begin(), SIG.end(), b.begin())) {
    why = "not a PNG";
    return std::nullopt;
  }
  const std::uint8_t* ihdr = &b[8];
  if (be32(ihdr) != 13 || std::string(ihdr + 4, ihdr + 8) != "IHDR" || crc32(ihdr + 4, 17) != be32(ihdr + 21)) {
    why = "bad IHDR";
    return std::nullopt;
  }
  const std::uint8_t* end = &b[b.size() - 12];
  if (be32(end) != 0 || std::string(end + 4, end + 8) != "IEND") {
    why = "no IEND at the end";
    return std::nullopt;
  }
  return PngHeader{be32(ihdr + 8), be32(ihdr + 12), ihdr[16], ihdr[17]};
}

// Bosses are x10 of their group; 777 stands alone.
std::map<int, std::vector<int>> monsterGroups() {
  std::map<int, std::vector<int>> groups;
  for (int id : sc::allMonsterIds())
    if (id % 100 != 10 && id != 777) groups[id / 100].push_back(id);
  return groups;
}

const std::string PICTURES = SC_BUILD_DIR;

}  // namespace

TEST(Pictures, EveryItemHasA24By24PngWithAlpha) {
  for (int id : sc::allItemIds()) {
    std::string path = PICTURES + "/img_item/item" + std::to_string(id) + ".png", why;
    auto h = readPng(path, why);
    ASSERT_TRUE(h) << path << ": " << why;
    EXPECT_EQ(h->width, 24u) << path;
    EXPECT_EQ(h->height, 24u) << path;
    EXPECT_EQ(h->colour_type, 6) << path << " needs an alpha channel";
    EXPECT_EQ(h->bit_depth, 8) << path;
  }
}

TEST(Pictures, EveryMonsterHasAPngAndBossesOutgrowTheirGroup) {
  auto groups = monsterGroups();
  auto size = [](int id) {
    std::string path = PICTURES + "/img_monster/m" + std::to_string(id) + ".png", why;
    auto h = readPng(path, why);
    EXPECT_TRUE(h) << path << ": " << why;
    if (h) {
      EXPECT_EQ(h->colour_type, 6) << path << " needs an alpha channel";
      // shown at double size on a 640-wide stage
      EXPECT_GE(h->width, 24u) << path;
      EXPECT_LE(h->width, 300u) << path;
      EXPECT_GE(h->height, 24u) << path;
      EXPECT_LE(h->height, 300u) << path;
    }
    return h ? h->height : 0u;
  };
  size(777);
  for (auto& [g, ids] : groups) {
    std::uint32_t tallest = 0;
    for (int id : ids) tallest = std::max(tallest, size(id));
    EXPECT_GT(size(g * 100 + 10), tallest) << "boss of group " << g;
  }
}

TEST(Pictures, TheIconComesInEverySquareSize) {
  for (unsigned size : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    const std::string n = std::to_string(size);
    std::string path = PICTURES + "/icons/hicolor/" + n + "x" + n + "/apps/spirecrawl.png", why;
    auto h = readPng(path, why);
    ASSERT_TRUE(h) << path << ": " << why;
    EXPECT_EQ(h->width, size) << path;
    EXPECT_EQ(h->height, size) << path;
    EXPECT_EQ(h->colour_type, 6) << path << " needs an alpha channel for its round corners";
  }
}
