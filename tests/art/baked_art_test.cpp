// Art drawn ahead of time: the pack keeps pictures exactly, cachedCanvas serves from it
// before drawing, and the build's pack is what the builders draw today.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "art/BakedArt.h"
#include "art/Draw.h"
#include "../app/harness.h"

using namespace sc;

namespace {

std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("spirecrawl-art-" + std::to_string(getpid()) + "-" + name)).string();
}

CanvasPtr canvas(int w, int h, uint32_t seed, bool smoothing = true) {
  auto c = std::make_shared<Canvas>(w, h);
  // Runs of transparency and of one colour between stretches of noise, as art has them.
  for (size_t i = 0; i < c->pixels.size(); ++i)
    c->pixels[i] = (i / 7) % 3 == 0 ? 0 : (i / 5) % 4 == 0 ? 0xFF102030 : uint32_t(i * 2654435761u + seed);
  c->smoothing = smoothing;
  return c;
}

// Each case starts drawing, without the pack the test programs open at start.
struct ArtState : ::testing::Test {
  void SetUp() override {
    art::stopBakedArt();
    art::forgetCachedArt();
  }
  void TearDown() override {
    art::stopBakedArt();
    art::onDrawn(nullptr);
    art::forgetCachedArt();
  }
};

}  // namespace

TEST_F(ArtState, PackKeepsEveryPictureExactly) {
  const std::vector<std::pair<std::string, CanvasPtr>> in = {
      {"strip", canvas(1140, 100, 1)}, {"dot", canvas(1, 1, 2)}, {"pixel art", canvas(4, 4, 3, false)},
      {"flat", std::make_shared<Canvas>(300, 2, 0xFF00FF00)}};
  const std::string path = tempPath("round.pack");
  ASSERT_TRUE(art::writeArtPack(path, in));
  auto out = art::readArtPack(path);
  ASSERT_EQ(out.size(), in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    EXPECT_EQ(out[i].first, in[i].first);
    EXPECT_EQ(out[i].second->width, in[i].second->width);
    EXPECT_EQ(out[i].second->height, in[i].second->height);
    EXPECT_EQ(out[i].second->smoothing, in[i].second->smoothing);
    EXPECT_EQ(out[i].second->pixels, in[i].second->pixels) << in[i].first;
  }
  EXPECT_LT(std::filesystem::file_size(path), 1140 * 100 * 4) << "runs are coded";
  std::filesystem::remove(path);
}

TEST_F(ArtState, DamagedOrMissingPacksServeNothing) {
  const std::string path = tempPath("bad.pack");
  ASSERT_TRUE(art::writeArtPack(path, {{"a", canvas(64, 64, 1)}}));
  auto size = std::filesystem::file_size(path);
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"missing", [&] { std::filesystem::remove(path); }},
      {"truncated in the pixels", [&] { std::filesystem::resize_file(path, size - 10); }},
      {"truncated in the index", [&] { std::filesystem::resize_file(path, 20); }},
      {"not a pack", [&] { std::ofstream(path, std::ios::trunc) << "PNG and more text than a header"; }},
  };
  for (auto& c : cases) {
    ASSERT_TRUE(art::writeArtPack(path, {{"a", canvas(64, 64, 1)}}));
    c.damage();
    bool opened = art::useBakedArt(path);
    // A pack cut in its pixels opens (the index is whole) but the picture is not served.
    EXPECT_EQ(art::findBaked("a"), nullptr) << c.what;
    if (!opened) {
      EXPECT_EQ(art::bakedArtCount(), 0u) << c.what;
    }
    art::stopBakedArt();
  }
  EXPECT_FALSE(art::writeArtPack(path, {{"empty", std::make_shared<Canvas>()}})) << "no picture to keep";
  std::filesystem::remove(path);
}

TEST_F(ArtState, CachedCanvasTakesThePackBeforeDrawing) {
  const std::string path = tempPath("serve.pack");
  auto baked = canvas(8, 8, 9);
  ASSERT_TRUE(art::writeArtPack(path, {{"test:baked", baked}}));
  ASSERT_TRUE(art::useBakedArt(path));
  std::vector<std::string> drawn;
  art::onDrawn([&](const std::string& key, const CanvasPtr&) { drawn.push_back(key); });
  int makes = 0;
  auto make = [&] {
    ++makes;
    return canvas(2, 2, 5);
  };
  EXPECT_EQ(art::cachedCanvas("test:baked", make)->pixels, baked->pixels);
  EXPECT_EQ(makes, 0);
  auto fresh = art::cachedCanvas("test:fresh", make);
  EXPECT_EQ(art::cachedCanvas("test:fresh", make), fresh) << "drawn once, then shared";
  EXPECT_EQ(makes, 1);
  EXPECT_EQ(drawn, std::vector<std::string>{"test:fresh"});
  std::filesystem::remove(path);
}

// The pack beside the program against the builders as they draw now: a stale or
// non-repeatable picture shows here, and so does a start or a first floor that still draws.
TEST_F(ArtState, BuildPackMatchesTheBuildersAndCoversTheStart) {
  const std::string pack = std::string(SC_BUILD_DIR) + "/art/baked.pack";
  std::map<std::string, CanvasPtr> drawn;
  art::forgetCachedArt();
  art::onDrawn([&](const std::string& key, const CanvasPtr& c) { drawn[key] = c; });
  // The start, then the first floor of a new tower.
  auto play = [] {
    test::GameHarness h;
    h.homeIdle();
    EXPECT_TRUE(h.tap("Home/Base/F0"));
    h.wait(3);
    EXPECT_TRUE(h.node("Dungeon/Background")->effectivelyVisible());
  };
  play();
  ASSERT_FALSE(drawn.empty());
  auto baked = art::readArtPack(pack);
  ASSERT_FALSE(baked.empty()) << pack;
  size_t compared = 0;
  for (auto& [key, c] : baked) {
    auto it = drawn.find(key);
    if (it == drawn.end()) continue;
    ++compared;
    EXPECT_EQ(c->width, it->second->width) << key;
    EXPECT_EQ(c->height, it->second->height) << key;
    EXPECT_TRUE(c->pixels == it->second->pixels) << key << " differs from what its builder draws";
  }
  EXPECT_EQ(compared, drawn.size()) << "every picture of the start is in the pack";

  drawn.clear();
  art::forgetCachedArt();
  ASSERT_TRUE(art::useBakedArt(pack));
  play();
  for (auto& [key, c] : drawn) ADD_FAILURE() << key << " was drawn at start-up or on the first floor";
}
