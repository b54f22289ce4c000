// Small synthesis toolkit: oscillators, envelopes, noise, filters and buffer helpers.
// Everything is mono float at kSampleRate; noise is seeded so every render is identical.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

using Buffer = std::vector<float>;

[[nodiscard]] std::size_t toSamples(double seconds);
[[nodiscard]] double midiToHz(double note);
[[nodiscard]] float dbToGain(double db);

// sin(2*pi*phase) from a table; `phase` is in cycles and may be any value.
[[nodiscard]] float sineCycle(double phase);

// Seeded white noise (xorshift32), uniform in [-1, 1).
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float next();

private:
    std::uint32_t state_;
};

// Zero-delay-feedback state-variable filter (stable under fast cutoff sweeps).
class Svf {
public:
    enum class Mode { Low, Band, High };

    void tune(double cutoffHz, double q);
    float process(float in, Mode mode);

private:
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double k_ = 1.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// Amplitude shape of one sound: raised-cosine rise over `attack`, exponential fall
// (time constant `decay`, 0 = none) towards `floor`, and a cosine fade over the last
// `release` seconds that lands exactly on zero at `length`. Starts and ends silent.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    float floor = 0.0f;
    double release = 0.02;
    double length = 0.25;
};

[[nodiscard]] float envelopeAt(const Envelope& env, double t);

// Walks an envelope sample by sample (same shape as envelopeAt, without per-sample exp).
class EnvelopeCursor {
public:
    explicit EnvelopeCursor(const Envelope& env);
    float next();

private:
    std::size_t index_ = 0;
    std::size_t attackEnd_;
    std::size_t releaseStart_;
    std::size_t end_;
    double attackScale_;
    double releaseScale_;
    double fall_ = 1.0;
    double fallStep_;
    float floor_;
};

// One sine component of a tone: frequency ratio, level and extra damping (1/s).
struct Partial {
    double ratio = 1.0;
    float gain = 1.0f;
    double damping = 0.0;
};

struct Tone {
    double hz = 440.0;
    double glideToHz = 0.0; // 0: steady pitch; otherwise an exponential glide
    double glideTime = 0.0; // seconds to reach glideToHz; 0: the whole length
    float gain = 1.0f;
    Envelope env;
    std::vector<Partial> partials; // empty: a pure sine at `hz`
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

struct NoiseBurst {
    std::uint32_t seed = 1;
    float gain = 1.0f;
    Envelope env;
    Svf::Mode mode = Svf::Mode::Band;
    double hz = 1000.0;
    double sweepToHz = 0.0; // 0: fixed cutoff; otherwise an exponential sweep over the length
    double q = 0.7;
};

// What happens to sound that runs past the end of the buffer:
// Extend grows the buffer, Wrap folds it back to the start (for seamless loops).
enum class Edge { Extend, Wrap };

void addTone(Buffer& out, double startSeconds, const Tone& tone, Edge edge = Edge::Extend);
void addNoise(Buffer& out, double startSeconds, const NoiseBurst& burst, Edge edge = Edge::Extend);

// out += gain * in, growing `out` if `in` is longer.
void mixInto(Buffer& out, const Buffer& in, float gain, double startSeconds = 0.0);

[[nodiscard]] float peakOf(const Buffer& buffer);
void normalizePeak(Buffer& buffer, float peak);

// Feed-forward echo whose taps wrap around the buffer, so a loop stays seamless:
// out[i] = in[i] + sum_k feedback^k * in[i - k*delay (mod size)].
void circularEcho(Buffer& buffer, std::size_t delaySamples, float feedback, int taps);

} // namespace soundgen
