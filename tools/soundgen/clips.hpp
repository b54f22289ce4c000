// Every sound clip the game loads, by the path it is loaded from, and how to make it.
#pragma once

#include "soundgen/music.hpp"
#include "soundgen/synth.hpp"
#include "soundgen/wav.hpp"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace soundgen {

struct Clip {
    std::string_view path;          // relative to the output folder, '/'-separated
    Buffer (*render)();             // the raw synthesis
    double peakDb;                  // loudness: the clip is scaled to this peak (dBFS)
    std::optional<LoopTiming> loop; // set for music loops
};

[[nodiscard]] std::span<const Clip> clipCatalog();

// Renders one clip, scaled to its peak level, as 16-bit-ready audio at kSampleRate.
[[nodiscard]] Audio renderClip(const Clip& clip);

// Renders every clip into `outDir` (created if missing) and returns the files written. The
// music loops are written at `musicRate`: kSampleRate, or half of it for a smaller download.
// Throws std::runtime_error with a readable message when something cannot be written, and
// std::invalid_argument for another music rate.
std::vector<std::filesystem::path> writeAllClips(const std::filesystem::path& outDir, int musicRate = kSampleRate);

} // namespace soundgen
