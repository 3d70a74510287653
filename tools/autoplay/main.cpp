// autoplay: plays Spirecrawl from what is on screen, through the headless driver, and prints
// one JSON line per expedition and a summary that must agree with the save it leaves.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Channel.h"
#include "Player.h"

using namespace autoplay;

namespace {

// Printed to stdout when asked for with --help, but to stderr when an option is unknown or --data
// is absent, so a wrong call leaves stdout empty.
const char* const kHelp =
    "usage: autoplay --data DIR [--seed N] [--expeditions M] [--until ending|floor:F]\n"
    "                [--split auto|speed] [--program PATH] [--sanitize-friendly]\n"
    "\n"
    "Starts the game headless on DIR (spirecrawl --headless --data DIR [--seed N]) and plays\n"
    "it as a player would, deciding only from what is on screen. Prints one JSON line per\n"
    "expedition and a summary line; exits 1 if the summary disagrees with the save.\n"
    "\n"
    "  --data DIR           the data folder (a new record if it holds none)\n"
    "  --seed N             the game's random seed\n"
    "  --expeditions M      stop after M expeditions (default: no limit)\n"
    "  --until ending       play until the floor-30 boss is beaten and the ending shown (default)\n"
    "  --until floor:F      stop once the tower has been left alive from floor F or above\n"
    "  --split auto|speed   status points: the Auto button (default), or speed first: half\n"
    "                       into speed, none into luck, the rest evenly to HP, attack, defence\n"
    "  --program PATH       the game (default: spirecrawl beside the build folder of autoplay)\n"
    "  --stall N            give up after N expeditions without a new cleared floor (300)\n"
    "  --heroes FILE        append the hero as the equipment screen shows him on each floor\n"
    "                       reached, one JSON line each (for tools/balance)\n"
    "  --sanitize-friendly  for a game built with sanitizers: polls the screen half as often\n"
    "                       (0.25 s instead of 0.1 s, 0.6 s instead of 0.3 s in battle), so each\n"
    "                       virtual second costs fewer commands; the play is the same\n";

// Looks beside the running binary first, then three folders up: for build/tools/autoplay/autoplay
// that is build/spirecrawl. When neither exists, the bare name is returned.
std::string defaultProgram(const char* argv0) {
  namespace fs = std::filesystem;
  // With an error code passed in, the filesystem calls report failure here instead of throwing;
  // this runs before the try block in main.
  std::error_code ec;
  fs::path self = fs::canonical("/proc/self/exe", ec);
  // Fallback when /proc/self/exe cannot be resolved; a relative argv[0] is then taken from the
  // current folder.
  if (ec) self = fs::absolute(argv0);
  // build/tools/autoplay/autoplay -> build/spirecrawl
  for (fs::path p : {self.parent_path() / "spirecrawl", self.parent_path().parent_path().parent_path() / "spirecrawl"})
    if (fs::exists(p, ec)) return p.string();
  return "spirecrawl";
}

// A reply without a scene reads as -1.
int sceneOf(const Json& r) { return r.value("scene", -1); }

}  // namespace

// Exit codes: 0 for --help or a summary that matches the save, 1 for a mismatch or an exception, 2
// for bad arguments or a heroes file that cannot be opened.
int main(int argc, char** argv) {
  std::string data, seed, program, heroes, until = "ending";
  PlayerOptions opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop doesn't read it as an option.
    // Whatever follows is accepted, even with a leading dash: "--seed --data" makes the seed
    // "--data".
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "autoplay: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--data") data = value();
    else if (a == "--seed") seed = value();
    else if (a == "--expeditions") opt.expeditions = std::atol(value().c_str());
    else if (a == "--until") until = value();
    else if (a == "--program") program = value();
    else if (a == "--stall") opt.stallLimit = std::atol(value().c_str());
    else if (a == "--sanitize-friendly") opt.sanitizeFriendly = true;
    else if (a == "--heroes") heroes = value();
    else if (a == "--split") {
      std::string s = value();
      if (s != "auto" && s != "speed") {
        std::fprintf(stderr, "autoplay: --split auto|speed\n");
        return 2;
      }
      opt.split = s == "speed" ? Split::Speed : Split::Auto;
    } else {
      std::fprintf(stderr, "autoplay: unknown option %s\n%s", a.c_str(), kHelp);
      return 2;
    }
  }
  // Checked after the loop, so the options may come in any order.
  if (data.empty()) {
    std::fprintf(stderr, "%s", kHelp);
    return 2;
  }
  // rfind with position 0 only matches at the start, so this is a prefix test; +6 skips "floor:",
  // and "floor:12" gives 12.
  if (until.rfind("floor:", 0) == 0) opt.untilFloor = std::atoi(until.c_str() + 6);
  else if (until != "ending") {
    std::fprintf(stderr, "autoplay: --until ending|floor:F\n");
    return 2;
  }
  if (program.empty()) program = defaultProgram(argv[0]);
  // Declared outside the if because opt.heroes points to it: the stream has to outlive the
  // player's run.
  std::ofstream heroLog;
  if (!heroes.empty()) {
    // Append mode keeps the lines of earlier runs, so several runs can gather heroes in one file.
    // Opening it here makes a bad path fail before the game is started.
    heroLog.open(heroes, std::ios::app);
    if (!heroLog) {
      std::fprintf(stderr, "autoplay: cannot write %s\n", heroes.c_str());
      return 2;
    }
    opt.heroes = &heroLog;
  }

  try {
    // Declared before the player, which is built on it, so it is destroyed after the player.
    ProcessChannel game(program, data, seed);
    // endl flushes each line, so a reader on a pipe gets an expedition's result without waiting
    // for the run to end.
    Player player(game, opt, [](const Json& line) { std::cout << line.dump() << std::endl; });
    Summary s = player.run();
    // The save itself, read once at the end, must say what the player saw.
    Json r = game.send("record");
    // Printed before the comparison, so the summary reaches stdout even when the exit code is 1.
    Json line = {{"summary", true},        {"expeditions", s.expeditions}, {"seconds", std::round(s.seconds)},
                 {"floor_max", s.floorMax}, {"record_floor", s.recordFloor}, {"scene", s.scene},
                 {"ending", s.ending},      {"stopped", s.stopped}};
    std::cout << line.dump() << std::endl;
    game.close();
    // Works on the reply already held in r, so the game can be closed by now. The ending must
    // match both ways: claimed with a saved scene other than 17, or not claimed with scene 17,
    // counts as a mismatch. Expeditions, seconds and the stop reason are not compared.
    bool agrees = r.value("floor_max", -1) == s.floorMax && r.value("record_floor", -1) == s.recordFloor &&
                  sceneOf(r) == s.scene && (r.value("scene", -1) == 17) == s.ending;
    if (!agrees) {
      std::fprintf(stderr, "autoplay: the summary disagrees with the save: floor_max %d, record_floor %d, scene %d\n",
                   r.value("floor_max", -1), r.value("record_floor", -1), sceneOf(r));
      return 1;
    }
  } catch (const std::exception& e) {
    // Shares exit code 1 with a mismatch; the message on stderr tells them apart.
    std::fprintf(stderr, "autoplay: %s\n", e.what());
    return 1;
  }
  return 0;
}
