// The program's own folder and the folders of its data and assets.
// Only the window program and its tools use them; the driver is told its folder.
#pragma once
#include <string>

namespace sc {

// The folder the program runs from, without a trailing slash.
std::string programDir();

// Where the game's pictures and sounds are: beside the program as the build leaves them, or
// the installed share folder ("../share/spirecrawl" from its bin folder). With neither it is
// the program's folder, and missing files are drawn as placeholders and stay silent.
std::string assetDirFor(const std::string& programDir);

// The installed share folder for a program in `programDir`.
std::string shareDirFor(const std::string& programDir);

}  // namespace sc
