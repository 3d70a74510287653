// `cmake --install` into a scratch prefix: the layout desktops expect, and a program that
// finds its pictures, sounds and fonts from where it was installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/Paths.h"
#include "platform/sdl/TtfText.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (pclose(p) != 0) out = "failed: " + out;
  }
  return out;
}

class Installed : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = fs::path(testing::TempDir()) / ("sc-prefix-" + std::to_string(getpid()));
    fs::remove_all(prefix_);
    std::string cmd = std::string("\"") + SC_CMAKE + "\" --install \"" + SC_BUILD_DIR + "\" --prefix \"" +
                      prefix_.string() + "\" >/dev/null";
    installed_ = std::system(cmd.c_str()) == 0;
  }
  static void TearDownTestSuite() { fs::remove_all(prefix_); }
  void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }
  static fs::path prefix_;
  static bool installed_;
};
fs::path Installed::prefix_;
bool Installed::installed_ = false;

}  // namespace

TEST_F(Installed, EverythingLandsInTheUsualPlaces) {
  const fs::path share = prefix_ / "share";
  for (const fs::path& p : {prefix_ / "bin/spirecrawl", share / "spirecrawl/sound/bgm_home.ogg",
                            share / "spirecrawl/img_item/item101.png", share / "spirecrawl/img_monster/m110.png",
                            share / "applications/spirecrawl.desktop", share / "metainfo/spirecrawl.metainfo.xml"})
    EXPECT_TRUE(fs::is_regular_file(p)) << p;
  for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"})
    EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor" / size / "apps/spirecrawl.png")) << size;
  EXPECT_FALSE(fs::exists(share / "spirecrawl/sound/.generated")) << "build stamps stay in the build";
  EXPECT_FALSE(fs::exists(share / "spirecrawl/sound-pcm")) << "the tests' reference samples are not shipped";
  EXPECT_EQ(output("\"" + (prefix_ / "bin/spirecrawl").string() + "\" --version").rfind("spirecrawl ", 0), 0u);
}

TEST_F(Installed, TheProgramFindsItsAssetsFromItsOwnFolder) {
  const std::string bin = (prefix_ / "bin").string();
  EXPECT_EQ(fs::weakly_canonical(sc::assetDirFor(bin)), fs::weakly_canonical(prefix_ / "share/spirecrawl"));
  // The folder the installed program reads its fonts from, after its own folder.
  EXPECT_EQ(fs::weakly_canonical(fs::path(sc::TtfText::fontCandidates(bin)[1].regular).parent_path()),
            fs::weakly_canonical(prefix_ / "share/spirecrawl/fonts"));
}

TEST_F(Installed, TheDesktopEntryAndMetadataAgree) {
  const std::string entry = slurp(prefix_ / "share/applications/spirecrawl.desktop");
  for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nName=Spirecrawl\n", "\nExec=spirecrawl\n",
                           "\nIcon=spirecrawl\n", "\nTerminal=false\n", "\nStartupWMClass=spirecrawl\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  EXPECT_NE(entry.find("\nCategories=Game;"), std::string::npos);
  const std::string meta = slurp(prefix_ / "share/metainfo/spirecrawl.metainfo.xml");
  for (const char* part : {"<component type=\"desktop-application\">", "<id>spirecrawl</id>",
                           "<launchable type=\"desktop-id\">spirecrawl.desktop</launchable>", "<binary>spirecrawl</binary>",
                           "<metadata_license>CC0-1.0</metadata_license>", "</component>"})
    EXPECT_NE(meta.find(part), std::string::npos) << part;
  EXPECT_EQ(meta.find('@'), std::string::npos) << "a setting was left unfilled";
}

// Beside the program (the build folder) comes first, then the installed share folder.
TEST(AssetDir, BesideTheProgramThenTheShareFolderElseTheProgramsOwn) {
  const fs::path root = fs::path(testing::TempDir()) / ("sc-assets-" + std::to_string(getpid()));
  const fs::path bin = root / "bin", share = root / "share/spirecrawl";
  struct Case {
    const char* what;
    std::vector<fs::path> folders;
    fs::path want;
  } cases[] = {
      {"nothing anywhere", {}, bin},
      {"installed", {share / "sound", share / "img_item"}, share},
      {"pictures only, installed", {share / "img_item"}, share},
      {"a build folder", {bin / "sound"}, bin},
      {"both: the build's own wins", {bin / "img_item", share / "sound"}, bin},
  };
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(bin);
    for (const auto& f : c.folders) fs::create_directories(f);
    EXPECT_EQ(fs::weakly_canonical(sc::assetDirFor(bin.string())), fs::weakly_canonical(c.want)) << c.what;
  }
  fs::remove_all(root);
}
