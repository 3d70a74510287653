#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Node.h"
#include "platform/TextLayout.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TtfText.h"

using namespace sc;

namespace {

class TtfTextTest : public ::testing::Test {
 protected:
  static TtfText& ttf() {
    static TtfText t;
    return t;
  }
  void SetUp() override {
    if (!ttf().hasFont()) GTEST_SKIP() << "no DejaVu Sans here";
    Text::setLayoutEngine(&ttf());
  }
  void TearDown() override { Text::setLayoutEngine(nullptr); }

  static std::shared_ptr<Text> field(const std::string& markup, double size = 24, double width = 400) {
    auto t = std::make_shared<Text>();
    t->setFormat(size, 0xFFFFFF);
    t->setWidth(width);
    t->setText(markup);
    return t;
  }
};

struct Ink {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, count = 0;
};

// Bounds of the pixels of one colour (alpha above half) in a rendered field.
Ink inkOf(const Canvas& c, uint32_t rgb) {
  Ink k;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      uint32_t p = c.get(x, y);
      if ((p >> 24) < 128 || (p & 0xFFFFFF) != rgb) continue;
      k.left = std::min(k.left, x);
      k.right = std::max(k.right, x);
      k.top = std::min(k.top, y);
      k.bottom = std::max(k.bottom, y);
      ++k.count;
    }
  return k;
}

}  // namespace

TEST_F(TtfTextTest, MetricsComeFromTheFont) {
  EstimatingLayoutEngine est;
  EXPECT_NE(ttf().measure("iiii", 24, false), est.measure("iiii", 24, false));  // proportional glyphs
  EXPECT_LT(ttf().measure("iiii", 24, false), ttf().measure("WWWW", 24, false));
  EXPECT_GT(ttf().measure("Attack", 24, true), ttf().measure("Attack", 24, false));
  EXPECT_NEAR(ttf().measure("Attack", 48, false), 2 * ttf().measure("Attack", 24, false), 3);
  EXPECT_NEAR(ttf().lineHeight(24), 28, 2);  // DejaVu's line skip is about 1.16 em
  for (char32_t ch : {U'×', U'→', U'A', U'€'}) EXPECT_TRUE(ttf().hasGlyph(ch)) << unsigned(ch);
}

TEST_F(TtfTextTest, LayoutUsesTheFontMetrics) {
  auto one = field("Attack");
  ASSERT_EQ(one->layout().runs.size(), 1u);
  EXPECT_DOUBLE_EQ(one->layout().runs[0].w, ttf().measure("Attack", 24, false));
  EXPECT_DOUBLE_EQ(one->textWidth(), ttf().measure("Attack", 24, false));
  EXPECT_EQ(one->numLines(), 1);

  auto two = field("Attack<br>Defence");
  EXPECT_EQ(two->numLines(), 2);
  EXPECT_DOUBLE_EQ(two->textHeight(), 2 * ttf().lineHeight(24));

  const std::string words = "The spire grows one floor for every hero who returns with treasure";
  auto narrow = field(words, 24, 200), wide = field(words, 24, 400);
  EXPECT_GE(narrow->numLines(), 3);
  EXPECT_LT(wide->numLines(), narrow->numLines());
  EXPECT_GT(narrow->textHeight(), wide->textHeight());
  EXPECT_DOUBLE_EQ(narrow->textHeight(), narrow->numLines() * ttf().lineHeight(24));
  for (const auto& r : narrow->layout().runs) {
    std::string ink = r.text.substr(0, r.text.find_last_not_of(' ') + 1);  // a line's end space is not drawn
    EXPECT_LE(r.x + ttf().measure(ink, r.size, r.bold), 200.01) << r.text;
  }
}

TEST_F(TtfTextTest, MixedSizesShareABaseline) {
  auto t = field("<font color='#FF0000'>HH</font><font size='-24' color='#00FF00'>HH</font>", 48);
  auto pic = ttf().render(*t);
  ASSERT_TRUE(pic.canvas);
  Ink big = inkOf(*pic.canvas, 0xFF0000), small = inkOf(*pic.canvas, 0x00FF00);
  ASSERT_GT(big.count, 0);
  ASSERT_GT(small.count, 0);
  EXPECT_NEAR(small.bottom, big.bottom, 1);
  EXPECT_GT(small.top, big.top + 10);
  EXPECT_GE(small.left, big.right - 1);  // placed after the big run, not over it
  // The line's top is the field's top: the big capitals start near the font's cap line.
  EXPECT_NEAR(pic.originY + big.top, ttf().ascent(48, false) - 0.73 * 48, 3);
}

TEST_F(TtfTextTest, CentredParagraphAndScaledGlyphs) {
  auto t = field("<p align='center'>Hi →</p>", 24, 400);
  auto pic = ttf().render(*t);
  ASSERT_TRUE(pic.canvas);
  Ink k = inkOf(*pic.canvas, 0xFFFFFF);
  double mid = pic.originX + (k.left + k.right + 1) / 2.0;
  EXPECT_NEAR(mid, 200, 3);

  // Drawn at twice the size for a 2x output, in the same place in field units.
  auto big = ttf().render(*t, 2.0);
  ASSERT_TRUE(big.canvas);
  Ink kb = inkOf(*big.canvas, 0xFFFFFF);
  EXPECT_NEAR(big.originX + (kb.left + kb.right + 1) / 2.0 / 2.0, 200, 3);
  EXPECT_NEAR(kb.right - kb.left, 2 * (k.right - k.left), 4);
}

TEST(TtfTextFallback, WithoutFontsItMeasuresAndDrawsNothing) {
  TtfText none(std::vector<FontFiles>{{"/nonexistent-font-folder/DejaVuSans.ttf", ""}});
  EXPECT_FALSE(none.hasFont());
  EstimatingLayoutEngine est;
  EXPECT_DOUBLE_EQ(none.measure("Attack ×", 24, false), est.measure("Attack ×", 24, false));
  EXPECT_DOUBLE_EQ(none.lineHeight(24), est.lineHeight(24));
  Text::setLayoutEngine(&none);
  Node root;
  auto t = std::make_shared<Text>();
  t->setText("Attack <font size='-2'>+</font>150");
  root.addChild(t);
  EXPECT_EQ(t->numLines(), 1);
  EXPECT_FALSE(none.render(*t).canvas);
  CanvasPtr shot = renderToCanvas(root, none);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->get(10, 10), 0xFF000000u);
  Text::setLayoutEngine(nullptr);
}

namespace {

// A scratch folder with a program folder in it, as installed: PREFIX/bin beside PREFIX/share.
struct FontFolders {
  std::filesystem::path root = std::filesystem::path(testing::TempDir()) / ("sc-fonts-" + std::to_string(getpid()));
  std::filesystem::path bin = root / "bin", share = root / "share/spirecrawl/fonts";
  FontFolders() {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
  }
  ~FontFolders() { std::filesystem::remove_all(root); }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root / name, std::ios::binary) << bytes;
    return (root / name).string();
  }
};

}  // namespace

TEST(TtfTextFonts, TheFirstCandidateThatOpensIsUsed) {
  auto system = TtfText::fontconfigCandidates();
  ASSERT_FALSE(system.empty()) << "fontconfig offers no font at all";
  const FontFiles good = system.front();
  FontFolders dir;
  const std::string broken = dir.write("broken.ttf", "\0\1\0\0 this is no font"), empty = dir.write("empty.ttf", "");
  const std::string missing = (dir.root / "missing.ttf").string(), folder = dir.bin.string();
  struct Case {
    const char* what;
    std::vector<FontFiles> candidates;
    std::string regular, bold;  // empty regular: no font at all
  } cases[] = {
      {"broken, empty, missing and a folder are passed over", {{broken, ""}, {empty, ""}, {missing, ""}, {folder, ""}, good},
       good.regular, good.bold},
      {"a bold face that fails is drawn from the regular one", {{good.regular, broken}}, good.regular, ""},
      {"the first good one wins over later ones", {good, {broken, ""}}, good.regular, good.bold},
      {"nothing opens", {{broken, good.regular}, {missing, ""}}, "", ""},
      {"no candidates", {}, "", ""},
  };
  for (const Case& c : cases) {
    TtfText t(c.candidates);
    EXPECT_EQ(t.hasFont(), !c.regular.empty()) << c.what;
    EXPECT_EQ(t.regularPath(), c.regular) << c.what;
    EXPECT_EQ(t.boldPath(), c.bold) << c.what;
    if (t.hasFont()) {
      EXPECT_GT(t.measure("Attack", 24, true), 0) << c.what;
    }
  }
}

TEST(TtfTextFonts, BesideTheProgramThenTheShareFolderThenDejaVuFromFontconfig) {
  FontFolders dir;
  auto list = TtfText::fontCandidates(dir.bin.string());
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0].regular, (dir.bin / "fonts/DejaVuSans.ttf").string());
  EXPECT_EQ(std::filesystem::weakly_canonical(list[1].regular), std::filesystem::weakly_canonical(dir.share / "DejaVuSans.ttf"));
  EXPECT_EQ(std::filesystem::path(list[2].regular).filename(), "DejaVuSans.ttf") << "fontconfig's match for DejaVu Sans";
  EXPECT_EQ(std::filesystem::path(list[2].bold).filename(), "DejaVuSans-Bold.ttf");
  for (size_t k = 3; k < list.size(); ++k) EXPECT_NE(list[k].regular, list[2].regular) << "offered twice";

  // Nothing beside the program or in the share folder: fontconfig's DejaVu is used.
  EXPECT_EQ(TtfText(list).regularPath(), list[2].regular);
  // A copy in the share folder comes first, and one beside the program before that.
  std::filesystem::copy_file(list[2].regular, dir.share / "DejaVuSans.ttf");
  EXPECT_EQ(TtfText(TtfText::fontCandidates(dir.bin.string())).regularPath(), list[1].regular);
  std::filesystem::create_directories(dir.bin / "fonts");
  std::filesystem::copy_file(list[2].regular, dir.bin / "fonts/DejaVuSans.ttf");
  TtfText beside(TtfText::fontCandidates(dir.bin.string()));
  EXPECT_EQ(beside.regularPath(), list[0].regular);
  EXPECT_EQ(beside.boldPath(), "") << "no bold copy there: the regular face is emboldened";
}
