#pragma once
#include <string>

#include "Synth.h"

namespace sc::synth {

// Writes a 16-bit PCM WAV file at RATE (mono or stereo as the track is); false on failure.
// Samples are clamped to the 16-bit range.
bool writeWav(const std::string& path, const Track& t);

}  // namespace sc::synth
