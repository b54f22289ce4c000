#include "soundgen/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr std::size_t kTableSize = 4096;

const std::array<float, kTableSize + 1>& sineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (std::size_t i = 0; i <= kTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kTableSize));
        }
        return t;
    }();
    return table;
}

// sin(2*pi*phase) for phase already in [0, 1).
float sineUnit(double phase) {
    const auto& table = sineTable();
    const double position = phase * kTableSize;
    auto index = static_cast<std::size_t>(position);
    if (index >= kTableSize) {
        index = kTableSize - 1;
    }
    const auto frac = static_cast<float>(position - static_cast<double>(index));
    return table[index] + (table[index + 1] - table[index]) * frac;
}

// Writes a sound's samples one after another into the buffer from `start`,
// growing it (Extend) or folding past the end back to the beginning (Wrap).
class Placement {
public:
    Placement(Buffer& out, double startSeconds, std::size_t length, Edge edge)
        : out_(out), index_(toSamples(std::max(0.0, startSeconds))) {
        if (edge == Edge::Extend && out_.size() < index_ + length) {
            out_.resize(index_ + length, 0.0f);
        }
        if (!out_.empty()) {
            index_ %= out_.size();
        }
    }

    void push(float value) {
        if (out_.empty()) {
            return;
        }
        out_[index_] += value;
        if (++index_ == out_.size()) {
            index_ = 0;
        }
    }

private:
    Buffer& out_;
    std::size_t index_;
};

}  // namespace

std::size_t toSamples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

double midiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

float dbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

float sineCycle(double phase) { return sineUnit(phase - std::floor(phase)); }

Noise::Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

void Svf::tune(double cutoffHz, double q) {
    const double nyquistGuard = 0.45 * kSampleRate;
    const double fc = std::clamp(cutoffHz, 10.0, nyquistGuard);
    const double g = std::tan(std::numbers::pi * fc / kSampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Svf::process(float in, Mode mode) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode) {
        case Mode::Low:
            return static_cast<float>(v2);
        case Mode::Band:
            return static_cast<float>(v1);
        case Mode::High:
            break;
    }
    return static_cast<float>(in - k_ * v1 - v2);
}

float envelopeAt(const Envelope& env, double t) {
    if (t <= 0.0 || t >= env.length) {
        return 0.0f;
    }
    double level = 1.0;
    if (t < env.attack) {
        level = 0.5 - 0.5 * sineCycle(0.25 + 0.5 * t / env.attack);  // 0.5 - 0.5*cos(pi*t/attack)
    } else if (env.decay > 0.0) {
        const double fall = std::exp(-(t - env.attack) / env.decay);
        level = env.floor + (1.0 - env.floor) * fall;
    }
    const double releaseStart = env.length - env.release;
    if (env.release > 0.0 && t > releaseStart) {
        level *= 0.5 + 0.5 * sineCycle(0.25 + 0.5 * (t - releaseStart) / env.release);
    }
    return static_cast<float>(level);
}

EnvelopeCursor::EnvelopeCursor(const Envelope& env)
    : attackEnd_(toSamples(env.attack)),
      releaseStart_(toSamples(std::max(0.0, env.length - env.release))),
      end_(toSamples(env.length)),
      attackScale_(env.attack > 0.0 ? 0.5 / (env.attack * kSampleRate) : 0.0),
      releaseScale_(env.release > 0.0 ? 0.5 / (env.release * kSampleRate) : 0.0),
      fallStep_(env.decay > 0.0 ? std::exp(-1.0 / (env.decay * kSampleRate)) : 1.0),
      floor_(env.decay > 0.0 ? env.floor : 1.0f) {}

float EnvelopeCursor::next() {
    const std::size_t i = index_++;
    if (i == 0 || i >= end_) {
        return 0.0f;
    }
    double level = 1.0;
    if (i < attackEnd_) {
        level = 0.5 - 0.5 * sineCycle(0.25 + attackScale_ * static_cast<double>(i));
    } else {
        level = floor_ + (1.0 - floor_) * fall_;
        fall_ *= fallStep_;
    }
    if (i > releaseStart_) {
        level *= 0.5 + 0.5 * sineCycle(0.25 + releaseScale_ * static_cast<double>(i - releaseStart_));
    }
    return static_cast<float>(level);
}

void addTone(Buffer& out, double startSeconds, const Tone& tone, Edge edge) {
    const std::size_t length = toSamples(tone.env.length);
    Placement place(out, startSeconds, length, edge);

    constexpr double dt = 1.0 / kSampleRate;
    constexpr double nyquistGuard = 0.45 * kSampleRate;
    constexpr std::size_t block = 32;  // pitch modulation and the alias guard are updated per block

    const bool glides = tone.glideToHz > 0.0 && tone.glideToHz != tone.hz;
    const double glideSeconds = tone.glideTime > 0.0 ? tone.glideTime : tone.env.length;
    const std::size_t glideSamples = glides ? std::max<std::size_t>(1, toSamples(glideSeconds)) : 0;
    const double glideStep = glides ? std::pow(tone.glideToHz / tone.hz, 1.0 / static_cast<double>(glideSamples)) : 1.0;
    const double vibratoOctaves = tone.vibratoHz > 0.0 ? tone.vibratoCents / 1200.0 : 0.0;

    const std::vector<Partial> pure{Partial{1.0, 1.0f, 0.0}};
    const std::vector<Partial>& partials = tone.partials.empty() ? pure : tone.partials;
    const std::size_t count = partials.size();
    std::vector<double> phase(count, 0.0);
    std::vector<float> level(count, 0.0f);
    std::vector<float> dampStep(count, 1.0f);
    std::vector<float> active(count, 0.0f);
    for (std::size_t p = 0; p < count; ++p) {
        level[p] = partials[p].gain;
        dampStep[p] = static_cast<float>(std::exp(-partials[p].damping * dt));
    }

    EnvelopeCursor envelope(tone.env);
    double hz = tone.hz;
    double vibrato = 1.0;
    for (std::size_t i = 0; i < length; ++i) {
        if (i % block == 0) {
            if (vibratoOctaves != 0.0) {
                vibrato = std::exp2(vibratoOctaves * sineCycle(tone.vibratoHz * static_cast<double>(i) * dt));
            }
            for (std::size_t p = 0; p < count; ++p) {
                active[p] = hz * vibrato * partials[p].ratio < nyquistGuard ? 1.0f : 0.0f;
            }
        }
        const double step = hz * vibrato * dt;
        float sum = 0.0f;
        for (std::size_t p = 0; p < count; ++p) {
            sum += active[p] * level[p] * sineUnit(phase[p]);
            phase[p] += step * partials[p].ratio;
            if (phase[p] >= 1.0) {
                phase[p] -= std::floor(phase[p]);
            }
            level[p] *= dampStep[p];
        }
        place.push(tone.gain * envelope.next() * sum);
        if (i < glideSamples) {
            hz *= glideStep;
        }
    }
}

void addNoise(Buffer& out, double startSeconds, const NoiseBurst& burst, Edge edge) {
    const std::size_t length = toSamples(burst.env.length);
    Placement place(out, startSeconds, length, edge);

    Noise noise(burst.seed);
    Svf filter;
    EnvelopeCursor envelope(burst.env);
    const bool sweeps = burst.sweepToHz > 0.0 && burst.sweepToHz != burst.hz;
    const double sweepRatio = sweeps ? burst.sweepToHz / burst.hz : 1.0;
    constexpr std::size_t retuneEvery = 32;
    for (std::size_t i = 0; i < length; ++i) {
        if (i % retuneEvery == 0) {
            const double progress = length > 1 ? static_cast<double>(i) / static_cast<double>(length - 1) : 0.0;
            filter.tune(burst.hz * std::pow(sweepRatio, progress), burst.q);
        }
        const float filtered = filter.process(noise.next(), burst.mode);
        place.push(burst.gain * envelope.next() * filtered);
    }
}

void mixInto(Buffer& out, const Buffer& in, float gain, double startSeconds) {
    const std::size_t start = toSamples(startSeconds);
    if (out.size() < start + in.size()) {
        out.resize(start + in.size(), 0.0f);
    }
    for (std::size_t i = 0; i < in.size(); ++i) {
        out[start + i] += gain * in[i];
    }
}

float peakOf(const Buffer& buffer) {
    float peak = 0.0f;
    for (float s : buffer) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

void normalizePeak(Buffer& buffer, float peak) {
    const float current = peakOf(buffer);
    if (current <= 0.0f) {
        return;
    }
    const float scale = peak / current;
    for (float& s : buffer) {
        s *= scale;
    }
}

void circularEcho(Buffer& buffer, std::size_t delaySamples, float feedback, int taps) {
    const std::size_t n = buffer.size();
    if (n == 0 || delaySamples == 0 || taps < 1) {
        return;
    }
    const Buffer dry = buffer;
    float gain = 1.0f;
    for (int k = 1; k <= taps; ++k) {
        gain *= feedback;
        const std::size_t offset = (static_cast<std::size_t>(k) * delaySamples) % n;
        for (std::size_t i = 0; i < offset; ++i) {  // these taps come from the end of the loop
            buffer[i] += gain * dry[n - offset + i];
        }
        for (std::size_t i = offset; i < n; ++i) {
            buffer[i] += gain * dry[i - offset];
        }
    }
}

}  // namespace soundgen
