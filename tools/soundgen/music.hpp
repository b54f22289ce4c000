// The two music loops. Each is composed in whole bars and rendered so that every note
// still sounding at the loop point carries on at the start: the end joins the start.
#pragma once

#include "soundgen/synth.hpp"

#include <cstddef>

namespace soundgen {

struct LoopTiming {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int bars = 8;

    [[nodiscard]] double beatSeconds() const { return 60.0 / bpm; }
    [[nodiscard]] double seconds() const { return beatSeconds() * beatsPerBar * bars; }
    [[nodiscard]] std::size_t samples() const { return toSamples(seconds()); }
};

[[nodiscard]] LoopTiming lobbyTiming();
[[nodiscard]] LoopTiming gameTiming();

[[nodiscard]] Buffer renderLobbyLoop();
[[nodiscard]] Buffer renderGameLoop();

} // namespace soundgen
