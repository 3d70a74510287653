// Renders the game's sounds as Ogg Vorbis. See USAGE.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Ogg.h"
#include "Sounds.h"
#include "Wav.h"
#include "model/SoundNames.h"

using namespace sc::synth;

namespace {

const char* const USAGE =
    "usage: soundgen [--pcm DIR] [--verbose] OUTDIR [NAME...]\n"
    "\n"
    "Renders every sound of the game (or the NAMEs given) as OUTDIR/<name>.ogg.\n"
    "  --pcm DIR   also writes the exact samples that were encoded as DIR/<name>.wav\n"
    "  --verbose   prints each sound's length, peak and level\n";

// Good enough that the synthesised tones keep their edges, small enough to ship.
constexpr float QUALITY = 0.4f;

// Hashes the name alone, so a sound gets the same serial on every run. The unsigned cast keeps
// bytes above 127 from being sign-extended into the hash.
uint32_t serialOf(const char* name) {
  uint32_t h = 2166136261u;
  for (const char* p = name; *p; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  return h;
}

// The result points into the table and is kept in the work list until rendering, so the table's
// entries must stay in place that long. Null means no recipe.
const SoundDef* recipe(const std::string& name) {
  for (const auto& d : soundTable())
    if (name == d.name) return &d;
  return nullptr;
}

}  // namespace

// Returns 2 for bad usage and 1 for any later failure. Names and recipes are all checked before a
// directory is created or a file touched, so a mistyped name changes nothing on disk.
int main(int argc, char** argv) {
  std::string outDir, pcmDir;
  bool verbose = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(USAGE, stdout);
      return 0;
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--pcm" && i + 1 < argc) {
      pcmDir = argv[++i];
    } else if (a.empty() || a[0] == '-') {
      // A trailing --pcm with no directory after it also lands here, because the branch above
      // needs a following argument.
      std::fputs(USAGE, stderr);
      return 2;
    } else if (outDir.empty()) {
      outDir = a;
    } else {
      names.push_back(a);
    }
  }
  if (outDir.empty()) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  // The game's list and the recipes must agree both ways.
  for (const auto& d : soundTable()) {
    // This covers one direction; the null check on the recipe below covers the other, but just for
    // the sounds wanted in this run.
    if (!sc::isGameSound(d.name)) {
      std::fprintf(stderr, "soundgen: %s has a recipe but is not a sound of the game\n", d.name);
      return 1;
    }
  }
  std::vector<std::pair<const SoundDef*, Kind>> todo;
  // Walking the game's list rather than the arguments fixes the rendering order and means a NAME
  // given twice still matches its entry once.
  for (const auto& s : sc::SOUND_ASSETS) {
    bool wanted = names.empty();
    for (const auto& n : names) wanted = wanted || n == s.name;
    if (!wanted) continue;
    const SoundDef* d = recipe(s.name);
    if (!d) {
      std::fprintf(stderr, "soundgen: no recipe for %s\n", s.name);
      return 1;
    }
    todo.push_back({d, s.kind});
  }
  for (const auto& n : names) {
    // An unknown name matches nothing in the loop above and would otherwise be skipped silently.
    if (!sc::isGameSound(n)) {
      std::fprintf(stderr, "soundgen: %s is not a sound of the game\n", n.c_str());
      return 1;
    }
  }

  namespace fs = std::filesystem;
  std::error_code ec;
  // The existence test comes first because create_directories returns false for a directory that
  // is already there.
  for (const std::string& dir : {outDir, pcmDir})
    if (!dir.empty() && !fs::is_directory(dir, ec) && !fs::create_directories(dir, ec)) {
      std::fprintf(stderr, "soundgen: cannot create %s\n", dir.c_str());
      return 1;
    }
  // A sound dropped from the list leaves no file behind.
  for (const std::string& dir : {outDir, pcmDir}) {
    // Given NAMEs, the run is partial and removes nothing.
    if (dir.empty() || !names.empty()) continue;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      std::string stem = e.path().stem().string(), ext = e.path().extension().string();
      // Files with other extensions are left alone.
      if (ext != std::string(sc::SOUND_FILE_EXT) && ext != ".wav") continue;
      if (!sc::isGameSound(stem)) fs::remove(e.path(), ec);
    }
  }
  for (auto [d, kind] : todo) {
    // Both writers get this same finished track, which is why the WAV holds exactly what the
    // encoder was fed.
    Finished f = finish(d->render(), *d, kind);
    std::string path = (fs::path(outDir) / (std::string(d->name) + std::string(sc::SOUND_FILE_EXT))).string();
    if (!writeOgg(path, f.track, QUALITY, serialOf(d->name))) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      // The first failure ends the run; sounds written before it stay on disk.
      return 1;
    }
    if (!pcmDir.empty()) {
      std::string wav = (fs::path(pcmDir) / (std::string(d->name) + ".wav")).string();
      if (!writeWav(wav, f.track)) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", wav.c_str());
        return 1;
      }
    }
    if (verbose)
      std::printf("%-15s %6.2f s  %s  peak %6.2f dB  level %6.2f dB\n", d->name,
                  static_cast<double>(f.track.size()) / RATE, f.track.mono() ? "mono  " : "stereo", f.peakDb,
                  f.levelDb);
  }
  return 0;
}
