// `cmake --install` into a scratch prefix: the layout desktops expect, and a program that
// finds its pictures, sounds and fonts from where it was installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/Paths.h"
#include "platform/sdl/TtfText.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using sc::test::output;
using sc::test::slurp;

// The one AppStream file in share/metainfo, named after its component id.
fs::path metainfoIn(const fs::path& share) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(share / "metainfo")) found.push_back(e.path());
  return found.size() == 1 ? found[0] : fs::path();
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
                            share / "applications/spirecrawl.desktop", share / "man/man6/spirecrawl.6.gz",
                            share / "doc/spirecrawl/copyright", share / "doc/spirecrawl/changelog.gz"})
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
  const fs::path metainfo = metainfoIn(prefix_ / "share");
  ASSERT_FALSE(metainfo.empty()) << "one AppStream file";
  const std::string meta = slurp(metainfo), name = metainfo.filename().string();
  const std::string id = name.substr(0, name.rfind(".metainfo.xml"));
  EXPECT_EQ(name, id + ".metainfo.xml");
  EXPECT_NE(id.find('.'), std::string::npos) << "a reverse domain name";
  for (const std::string& part : std::vector<std::string>{
           "<component type=\"desktop-application\">", "<id>" + id + "</id>",
           "<launchable type=\"desktop-id\">spirecrawl.desktop</launchable>", "<binary>spirecrawl</binary>",
           "<metadata_license>CC0-1.0</metadata_license>", "</component>"})
    EXPECT_NE(meta.find(part), std::string::npos) << part;
  EXPECT_EQ(meta.find('@'), std::string::npos) << "a setting was left unfilled";
}

// What desktops and software centres check before they list the game; validate-tree also
// follows the metadata to its desktop entry.
TEST_F(Installed, TheDesktopEntryAndMetadataPassTheirValidators) {
  const fs::path share = prefix_ / "share";
  EXPECT_EQ(output("desktop-file-validate '" + (share / "applications/spirecrawl.desktop").string() + "' 2>&1"), "");
  const std::string tree = output("appstreamcli validate-tree --no-net '" + prefix_.string() + "' 2>&1");
  EXPECT_EQ(tree.find("failed"), std::string::npos) << tree;
  EXPECT_NE(tree.find("Validation was successful"), std::string::npos) << tree;
  EXPECT_NE(tree.find(metainfoIn(share).filename().string()), std::string::npos) << tree;
}

// Beside the program (the build folder) comes first, then the installed share folder, from
// bin/ as from games/, where the Debian package puts the program.
TEST(AssetDir, BesideTheProgramThenTheShareFolderElseTheProgramsOwn) {
  const fs::path root = fs::path(testing::TempDir()) / ("sc-assets-" + std::to_string(getpid()));
  const fs::path bin = root / "bin", games = root / "games", share = root / "share/spirecrawl";
  struct Case {
    const char* what;
    fs::path program;
    std::vector<fs::path> folders;
    fs::path want;
  } cases[] = {
      {"nothing anywhere", bin, {}, bin},
      {"installed", bin, {share / "sound", share / "img_item"}, share},
      {"installed with the games", games, {share / "sound", share / "img_item"}, share},
      {"pictures only, installed", bin, {share / "img_item"}, share},
      {"a build folder", bin, {bin / "sound"}, bin},
      {"both: the build's own wins", bin, {bin / "img_item", share / "sound"}, bin},
  };
  for (const Case& c : cases) {
    fs::remove_all(root);
    fs::create_directories(c.program);
    for (const auto& f : c.folders) fs::create_directories(f);
    EXPECT_EQ(fs::weakly_canonical(sc::assetDirFor(c.program.string())), fs::weakly_canonical(c.want)) << c.what;
  }
  fs::remove_all(root);
}
