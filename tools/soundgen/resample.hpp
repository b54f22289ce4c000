// Halving a clip's sample rate, for a download that has to stay small (the browser build's
// music): a low-pass filter below the new Nyquist frequency, then every other frame.
#pragma once

#include "soundgen/wav.hpp"

namespace soundgen {

// `audio` at half its rate. A loop is filtered as a circle (its end runs into its start), so
// the seam stays as smooth as the rest; a clip that is no loop is taken as silent outside.
// Throws std::invalid_argument for an odd rate, or a loop with an odd number of frames (it
// would no longer be whole).
[[nodiscard]] Audio halveRate(const Audio& audio, bool loop);

} // namespace soundgen
