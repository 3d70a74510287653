// The Debian package cpack makes from this build: exactly the tree `cmake --install --strip`
// makes, moved to /usr and owned by root, with the control fields and the documents Debian
// expects of a game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shell.h"

namespace fs = std::filesystem;

namespace {

using sc::test::output;
using sc::test::slurp;

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Everything under `root`: its path from there, its mode and, for a file, its bytes.
struct Entry {
  mode_t mode;
  std::string bytes;
  bool operator==(const Entry&) const = default;
};
std::map<std::string, Entry> tree(const fs::path& root) {
  std::map<std::string, Entry> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    lstat(e.path().c_str(), &st);
    out[fs::relative(e.path(), root).string()] = {st.st_mode, S_ISREG(st.st_mode) ? slurp(e.path()) : ""};
  }
  return out;
}

class Package : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::path(testing::TempDir()) / ("sc-package-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    const std::string install = std::string("'") + SC_CMAKE + "' --install '" + SC_BUILD_DIR + "' --strip --prefix " +
                                quoted(root_ / "tree") + " >/dev/null";
    const std::string pack = std::string("'") + SC_CPACK + "' --config '" + SC_BUILD_DIR + "/CPackConfig.cmake' -B " +
                             quoted(root_ / "out") + " >" + quoted(root_ / "cpack.log") + " 2>&1";
    if (std::system(install.c_str()) != 0) {
      failure_ = "cmake --install failed";
      return;
    }
    if (std::system(pack.c_str()) != 0) {
      failure_ = "cpack failed:\n" + slurp(root_ / "cpack.log");
      return;
    }
    for (const auto& e : fs::directory_iterator(root_ / "out"))
      if (e.path().extension() == ".deb") debs_.push_back(e.path());
    if (debs_.size() != 1) {
      failure_ = "cpack made " + std::to_string(debs_.size()) + " packages";
      return;
    }
    if (std::system(("dpkg-deb -x " + quoted(debs_[0]) + " " + quoted(root_ / "x")).c_str()) != 0)
      failure_ = "dpkg-deb -x failed";
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  void SetUp() override { ASSERT_EQ(failure_, ""); }

  static std::string field(const std::string& name) {
    std::string v = output("dpkg-deb -f " + quoted(debs_[0]) + " " + name);
    while (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
  }
  static fs::path root_;
  static std::vector<fs::path> debs_;
  static std::string failure_;
};
fs::path Package::root_;
std::vector<fs::path> Package::debs_;
std::string Package::failure_;

}  // namespace

TEST_F(Package, HoldsTheInstalledTreeUnderUsrOwnedByRoot) {
  EXPECT_EQ(output("ls -A " + quoted(root_ / "x")), "usr\n") << "everything goes under /usr";
  const auto packed = tree(root_ / "x/usr"), installed = tree(root_ / "tree");
  for (const auto& [path, entry] : installed) {
    auto it = packed.find(path);
    if (it == packed.end())
      ADD_FAILURE() << path << " is installed but not packaged";
    else if (!(it->second == entry))
      ADD_FAILURE() << path << " differs (mode " << std::oct << it->second.mode << " packaged, " << entry.mode
                    << " installed)";
  }
  for (const auto& [path, entry] : packed)
    if (!installed.count(path)) ADD_FAILURE() << path << " is packaged but not installed";
  EXPECT_TRUE(packed.count(std::string(SC_BINDIR) + "/spirecrawl"));

  // Ownership and modes as dpkg would unpack them: only the program is executable.
  const std::string program = std::string("./usr/") + SC_BINDIR + "/spirecrawl";
  for (const std::string& l : lines(output("dpkg-deb -c " + quoted(debs_[0])))) {
    std::istringstream in(l);
    std::string mode, owner, size, date, time, path;
    in >> mode >> owner >> size >> date >> time >> path;
    EXPECT_EQ(owner, "root/root") << path;
    const char* want = mode[0] == 'd' ? "drwxr-xr-x" : path == program ? "-rwxr-xr-x" : "-rw-r--r--";
    EXPECT_EQ(mode, want) << path;
  }
}

TEST_F(Package, ControlFieldsNameAGameAndWhatItNeeds) {
  std::string arch = output("dpkg --print-architecture");
  arch.pop_back();
  EXPECT_EQ(debs_[0].filename(), std::string("spirecrawl_") + SC_VERSION + "_" + arch + ".deb");
  const struct {
    const char* name;
    std::string want;
  } fields[] = {{"Package", "spirecrawl"}, {"Version", SC_VERSION}, {"Architecture", arch},
                {"Section", "games"},      {"Priority", "optional"}};
  for (const auto& f : fields) EXPECT_EQ(field(f.name), f.want) << f.name;
  EXPECT_TRUE(std::regex_match(field("Maintainer"), std::regex(R"([^<>]+ <[^ <>@]+@[^ <>@]+\.[^ <>@]+>)")))
      << field("Maintainer");

  // The libraries dpkg-shlibdeps found, with their versions, and the font found only at run time.
  const std::string depends = ", " + field("Depends") + ",";
  EXPECT_NE(depends.find(", fonts-dejavu-core,"), std::string::npos) << depends;
  for (const char* lib : {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
                          "libsdl2-ttf-2.0-0", "libsqlite3-0", "libfontconfig1"})
    EXPECT_NE(depends.find(std::string(", ") + lib + " (>= "), std::string::npos) << lib << " in " << depends;

  // A synopsis without an article, then paragraphs of indented lines that fit 80 columns.
  const auto description = lines(field("Description"));
  ASSERT_GE(description.size(), 4u);
  EXPECT_TRUE(std::regex_match(description[0], std::regex("[a-z][^.]{9,78}"))) << description[0];
  EXPECT_FALSE(std::regex_search(description[0], std::regex("^(a|an|the) ", std::regex::icase)));
  int breaks = 0;
  for (size_t i = 1; i < description.size(); ++i) {
    EXPECT_TRUE(std::regex_match(description[i], std::regex(" [^ ].{0,78}"))) << '"' << description[i] << '"';
    breaks += description[i] == " .";
  }
  EXPECT_GE(breaks, 1) << "the paragraphs are kept apart";
}

TEST_F(Package, TheProgramIsStrippedAndWithoutRunPath) {
  const fs::path program = root_ / "x/usr" / SC_BINDIR / "spirecrawl";
  const std::string sections = output("readelf -S --wide " + quoted(program));
  EXPECT_EQ(sections.find("failed"), std::string::npos) << sections;
  EXPECT_EQ(sections.find(".symtab"), std::string::npos);
  EXPECT_EQ(sections.find(".debug_"), std::string::npos);
  const std::string dynamic = output("readelf -d " + quoted(program));
  EXPECT_NE(dynamic.find("NEEDED"), std::string::npos) << dynamic;
  EXPECT_EQ(dynamic.find("RPATH"), std::string::npos);
  EXPECT_EQ(dynamic.find("RUNPATH"), std::string::npos);
  EXPECT_EQ(output(quoted(program) + " --version"), std::string("spirecrawl ") + SC_VERSION + "\n");
}

TEST_F(Package, CopyrightChangelogAndManualAreDebians) {
  const fs::path doc = root_ / "x/usr/share/doc/spirecrawl";
  const std::string copyright = slurp(doc / "copyright");
  EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  for (const std::string& part : std::vector<std::string>{"\nUpstream-Name: Spirecrawl\n", "\n\nFiles: *\nCopyright: ",
                                                        std::string("\nLicense: ") + SC_LICENSE + "\n "})
    EXPECT_NE(copyright.find(part), std::string::npos) << part;
  EXPECT_TRUE(std::regex_search(copyright, std::regex("\nCopyright: [0-9]{4}(-[0-9]{4})? [^ ]"))) << "years, then holders";
  // Each line a field with its value, the text under one, or the blank line between paragraphs.
  for (const std::string& l : lines(copyright))
    EXPECT_TRUE(std::regex_match(l, std::regex("([A-Z][A-Za-z-]*: [^ ].*| [^ ].*|)"))) << '"' << l << '"';

  const struct {
    fs::path file;
    std::string starts;
  } compressed[] = {
      {doc / "changelog.gz", std::string("spirecrawl (") + SC_VERSION + ") "},
      {root_ / "x/usr/share/man/man6/spirecrawl.6.gz", ".TH SPIRECRAWL 6 "},
  };
  for (const auto& c : compressed) {
    // gzip -9n: best compression, and no file name or time stamp to make two builds differ.
    const std::string gz = slurp(c.file);
    ASSERT_GE(gz.size(), 10u) << c.file;
    EXPECT_EQ(gz.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << c.file;
    EXPECT_EQ(gz[3] & 0x08, 0) << c.file << " keeps its name";
    EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0')) << c.file << " keeps a time";
    EXPECT_EQ(gz[8], 2) << c.file << " is not -9";
    EXPECT_EQ(output("gzip -dc " + quoted(c.file)).rfind(c.starts, 0), 0u) << c.file;
  }
}
