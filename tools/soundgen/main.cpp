// Renders the game's sounds: soundgen OUTDIR [NAME...] (all of them when no name is given).
#include <cstdio>
#include <filesystem>
#include <string>

#include "Sounds.h"
#include "Wav.h"

using namespace sc::synth;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: soundgen OUTDIR [NAME...]\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::vector<const SoundDef*> todo;
  if (argc == 2) {
    for (const auto& d : soundTable()) todo.push_back(&d);
  }
  for (int i = 2; i < argc; ++i) {
    const SoundDef* found = nullptr;
    for (const auto& d : soundTable())
      if (argv[i] == std::string(d.name)) found = &d;
    if (!found) {
      std::fprintf(stderr, "soundgen: no recipe for %s\n", argv[i]);
      return 1;
    }
    todo.push_back(found);
  }
  for (const SoundDef* d : todo) {
    Finished f = finish(d->render(), *d);
    std::string path = (dir / (std::string(d->name) + ".wav")).string();
    if (!writeWav(path, f.track)) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-15s %6.2f s  %s  peak %6.2f dB  level %6.2f dB\n", d->name,
                static_cast<double>(f.track.size()) / RATE, f.track.mono() ? "mono  " : "stereo", f.peakDb, f.levelDb);
  }
  return 0;
}
