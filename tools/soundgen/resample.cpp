#include "soundgen/resample.hpp"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

namespace {

// A windowed-sinc low-pass (Blackman window), cut off a little below the new Nyquist
// frequency (a quarter of the old rate) so that what folds back is more than 60 dB down.
std::vector<double> lowPass() {
    constexpr int kTaps = 95;
    constexpr double kCutoff = 0.22;  // cycles per input sample
    constexpr int kMiddle = kTaps / 2;
    std::vector<double> taps(kTaps);
    double sum = 0.0;
    for (int n = 0; n < kTaps; ++n) {
        const double x = n - kMiddle;
        const double sinc =
            x == 0.0 ? 2.0 * kCutoff : std::sin(2.0 * std::numbers::pi * kCutoff * x) / (std::numbers::pi * x);
        const double phase = 2.0 * std::numbers::pi * n / (kTaps - 1);
        const double window = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
        taps[static_cast<std::size_t>(n)] = sinc * window;
        sum += taps[static_cast<std::size_t>(n)];
    }
    for (double& tap : taps) {
        tap /= sum;  // a steady level passes unchanged
    }
    return taps;
}

}  // namespace

Audio halveRate(const Audio& audio, bool loop) {
    if (audio.sampleRate % 2 != 0) {
        throw std::invalid_argument("cannot halve the rate " + std::to_string(audio.sampleRate));
    }
    const std::size_t frames = audio.frames();
    if (loop && frames % 2 != 0) {
        throw std::invalid_argument("a loop of " + std::to_string(frames) + " frames cannot be halved whole");
    }
    const std::vector<double> taps = lowPass();
    const auto middle = static_cast<long>(taps.size() / 2);
    const auto channels = static_cast<std::size_t>(audio.channels);
    const auto total = static_cast<long>(frames);

    Audio half;
    half.sampleRate = audio.sampleRate / 2;
    half.channels = audio.channels;
    half.samples.resize(((frames + 1) / 2) * channels);
    for (std::size_t out = 0; out < (frames + 1) / 2; ++out) {
        for (std::size_t c = 0; c < channels; ++c) {
            double sum = 0.0;
            for (std::size_t t = 0; t < taps.size(); ++t) {
                long at = static_cast<long>(2 * out) + static_cast<long>(t) - middle;
                if (loop) {
                    at = ((at % total) + total) % total;
                } else if (at < 0 || at >= total) {
                    continue;
                }
                sum += taps[t] * audio.samples[static_cast<std::size_t>(at) * channels + c];
            }
            half.samples[out * channels + c] = static_cast<float>(sum);
        }
    }
    return half;
}

}  // namespace soundgen
