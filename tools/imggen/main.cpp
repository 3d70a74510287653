// The game's generated pictures: item and monster pictures for every id of the rules' tables,
// and the application icon. See USAGE.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "icon.h"
#include "items.h"
#include "monsters.h"
#include "platform/sdl/SdlImages.h"
#include "rules/ItemPicture.h"
#include "rules/Items.h"
#include "rules/Monsters.h"

namespace imggen {

namespace {

// 3 x 5 digits for the sheet labels.
const char* DIGITS[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                          "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                          "111101111101111", "111101111001111"};

// Paints n with its top left corner at (x, y). The number must not be negative, since each
// character is used as an index into DIGITS. At scale 2 a digit is 6 pixels wide and 10 high.
void label(Canvas& img, int x, int y, int n, int scale, Argb c) {
  std::string s = std::to_string(n);
  for (char ch : s) {
    const char* g = DIGITS[ch - '0'];
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 3; ++i)
        if (g[j * 3 + i] == '1')
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) img.set(x + i * scale + dx, y + j * scale + dy, c);
    // Three columns of digit and one of space, so at scale 2 the next digit starts 8 pixels on.
    x += 4 * scale;
  }
}

// Composites src over dst at (ox, oy), each source pixel as a scale x scale square.
void blit(Canvas& dst, const Canvas& src, int ox, int oy, int scale = 1) {
  // Walks the enlarged pixels and divides back to the source, so at scale 2 columns 4 and 5 both
  // read source column 2. Blending lets the cell colour show through transparent pixels.
  for (int y = 0; y < src.height * scale; ++y)
    for (int x = 0; x < src.width * scale; ++x) dst.blend(ox + x, oy + y, src.get(x / scale, y / scale));
}

// The game's PNG writer; a failure names the file and, when the system gave one, the reason.
bool save(const Canvas& picture, const std::string& path) {
  // Cleared first, so that a failure which sets no errno is not reported with the reason of an
  // earlier one.
  errno = 0;
  if (sc::savePng(picture, path)) return true;
  if (errno) std::fprintf(stderr, "imggen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  else std::fprintf(stderr, "imggen: cannot write %s\n", path.c_str());
  return false;
}

const Argb SHEET_BG = hex(0x3A3448), CELL_BG = hex(0x4A4458), TEXT = hex(0xE8E0D0);

bool itemSheet(const std::string& path) {
  const auto& ids = sc::allItemIds();
  // A cell holds the picture at four times its size, 96 pixels, with 8 spare across and 16 below
  // for the label.
  const int cols = 16, cw = 24 * 4 + 8, ch = 24 * 4 + 16;
  // Rounds up, so a last row that is only partly filled still gets its space: 17 ids need 2 rows.
  int rows = int(ids.size() + cols - 1) / cols;
  Canvas sheet(cols * cw + 8, rows * ch + 8, SHEET_BG);
  for (size_t k = 0; k < ids.size(); ++k) {
    int x = 8 + int(k % cols) * cw, y = 8 + int(k / cols) * ch;
    for (int j = 0; j < 96; ++j)
      for (int i = 0; i < 96; ++i) sheet.set(x + i, y + j, CELL_BG);
    blit(sheet, *sc::scaleItemPicture(paintItem(ids[k]), 4), x, y);  // keyed and enlarged as the game shows it
    label(sheet, x, y + 98, ids[k], 2, TEXT);
  }
  return save(sheet, path);
}

// All pictures are painted before the sheet is made, because their sizes decide its height. The
// pics, place and ids lists share one index.
bool monsterSheet(const std::string& path) {
  const auto& ids = sc::allMonsterIds();
  const int width = 1600;
  std::vector<Canvas> pics;
  for (int id : ids) pics.push_back(paintMonster(id));
  // shelf packing, bottoms aligned per row as they stand in the game
  int x = 8, y = 8, rowh = 0;
  std::vector<std::array<int, 2>> place;
  for (auto& p : pics) {
    int w = p.width * 2 + 12, h = p.height * 2 + 16;
    // Starts a new row when the cell would pass the right edge. The order matters: y moves down by
    // the tallest cell of the finished row before rowh is reset.
    if (x + w > width) x = 8, y += rowh, rowh = 0;
    place.push_back({x, y});
    x += w, rowh = std::max(rowh, h);
  }
  // y is still the top of the last row, so that row's height has to be added.
  Canvas sheet(width, y + rowh + 8, SHEET_BG);
  for (size_t k = 0; k < pics.size(); ++k) {
    auto [px, py] = place[k];
    for (int j = 0; j < pics[k].height * 2; ++j)
      for (int i = 0; i < pics[k].width * 2; ++i) sheet.set(px + i, py + j, CELL_BG);
    blit(sheet, pics[k], px, py, 2);
    label(sheet, px, py + pics[k].height * 2 + 3, ids[k], 2, isBoss(ids[k]) ? hex(0xF0C040) : TEXT);
  }
  return save(sheet, path);
}

const char* const USAGE =
    "usage: imggen OUTDIR\n"
    "       imggen --sheet PREFIX\n"
    "\n"
    "  OUTDIR          writes OUTDIR/img_item/item<id>.png, OUTDIR/img_monster/m<id>.png and the\n"
    "                  icon as OUTDIR/icons/hicolor/<size>x<size>/apps/spirecrawl.png, replacing\n"
    "                  what those folders held\n"
    "  --sheet PREFIX  writes PREFIX_items.png, PREFIX_monsters.png and PREFIX_icons.png, contact\n"
    "                  sheets with the colour key applied, for looking the art over\n"
    "  --help          shows this help\n";

// Every size as the desktop shows it, and the small ones again enlarged pixel for pixel.
bool iconSheet(const std::string& path) {
  // Measures both strips with the same steps as the drawing loop below, so the two must change
  // together. The enlarged strip holds sizes up to 64 at a whole-number zoom: 24 goes 5 times into
  // 128 and becomes 120 wide.
  int width = 8, zoomed = 8;
  for (int size : ICON_SIZES) {
    width += size + 8;
    if (size <= 64) zoomed += size * (128 / size) + 8;
  }
  Canvas sheet(std::max(width, zoomed), 256 + 16 + 128 + 8, SHEET_BG);
  int x = 8, zx = 8;
  for (int size : ICON_SIZES) {
    sc::CanvasPtr icon = paintIcon(size);
    // Icons in the upper strip stand on a common base line at y = 264; the enlarged ones stand on
    // y = 400.
    blit(sheet, *icon, x, 8 + 256 - size);
    x += size + 8;
    if (size <= 64) {
      int zoom = 128 / size;
      blit(sheet, *icon, zx, 256 + 16 + 128 - size * zoom, zoom);
      zx += size * zoom + 8;
    }
  }
  return save(sheet, path);
}

// Writes into a fresh folder, so an id dropped from the tables leaves no picture behind.
bool freshDir(const std::filesystem::path& dir) {
  // Deletes the folder with everything in it. create_directories returns true only when it made a
  // directory, so a folder that survived the removal counts as a failure.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (std::filesystem::create_directories(dir, ec) && !ec) return true;
  std::fprintf(stderr, "imggen: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
  return false;
}

}  // namespace
}  // namespace imggen

// Exits with 0 on success, 1 when a picture or folder fails, and 2 on wrong arguments, where the
// usage goes to stderr instead of stdout.
int main(int argc, char** argv) {
  using namespace imggen;
  namespace fs = std::filesystem;
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(USAGE, stdout);
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--sheet") {
    std::string prefix = argv[2];
    // The sheets are made in turn, and the first failure skips the rest.
    bool ok = itemSheet(prefix + "_items.png") && monsterSheet(prefix + "_monsters.png") &&
              iconSheet(prefix + "_icons.png");
    return ok ? 0 : 1;
  }
  // A leading dash is refused, so a mistyped option does not become an output folder.
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs(USAGE, stderr);
    return 2;
  }
  fs::path out = argv[1];
  // All three folders are emptied before anything is painted, so a later failure leaves a partial
  // set and the old pictures are gone.
  for (const char* dir : {"img_item", "img_monster", "icons"})
    if (!freshDir(out / dir)) return 1;
  for (int id : sc::allItemIds()) {
    auto path = out / "img_item" / ("item" + std::to_string(id) + ".png");
    if (!save(paintItem(id), path.string())) return 1;
  }
  for (int id : sc::allMonsterIds()) {
    // Checked before painting, so a table entry without a figure stops the run with its id named.
    if (!hasMonster(id)) {
      std::fprintf(stderr, "imggen: no figure for monster %d\n", id);
      return 1;
    }
    auto path = out / "img_monster" / ("m" + std::to_string(id) + ".png");
    if (!save(paintMonster(id), path.string())) return 1;
  }
  for (int size : ICON_SIZES) {
    const std::string n = std::to_string(size);
    auto dir = out / "icons" / "hicolor" / (n + "x" + n) / "apps";
    std::error_code ec;
    // The error code is not examined here; if the folder is missing, the save below fails and
    // reports the path.
    fs::create_directories(dir, ec);
    if (!save(*paintIcon(size), (dir / ICON_FILE).string())) return 1;
  }
  return 0;
}
