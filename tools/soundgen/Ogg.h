#pragma once
#include <cstdint>
#include <string>

#include "Synth.h"

namespace sc::synth {

// Writes an Ogg Vorbis file at RATE (mono or stereo as the track is), variable bit rate at
// `quality` (libvorbis's -0.1 .. 1). The stream carries the track's exact length, so it decodes
// to the same number of frames, starting on the same frame. The stream serial number makes the
// file reproducible; false on failure.
bool writeOgg(const std::string& path, const Track& t, float quality, uint32_t serial);

}  // namespace sc::synth
