#include "soundgen/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace soundgen {

namespace {

// Soft glassy bell: strong fundamental, quickly fading overtones.
const std::vector<Partial> kBell = {{1.0, 1.0f, 0.0}, {2.0, 0.32f, 4.0}, {3.0, 0.12f, 9.0}, {4.17, 0.05f, 16.0}};

// Small metal disc: inharmonic overtones that die fast.
const std::vector<Partial> kCoinMetal = {{1.0, 1.0f, 0.0}, {2.76, 0.45f, 8.0}, {5.4, 0.22f, 16.0}, {8.93, 0.08f, 30.0}};

// Rounded square: odd harmonics only, kept low so it stays soft.
const std::vector<Partial> kSoftSquare = {{1.0, 1.0f, 0.0}, {3.0, 0.22f, 5.0}, {5.0, 0.08f, 10.0}};

// Mellow triangle.
const std::vector<Partial> kTriangle = {{1.0, 1.0f, 0.0}, {3.0, 0.11f, 3.0}, {5.0, 0.04f, 6.0}};

// Gentle brass: harmonics falling off, upper ones fading faster.
const std::vector<Partial> kBrass = {{1.0, 1.0f, 0.0},  {2.0, 0.55f, 1.0}, {3.0, 0.36f, 2.0},
                                     {4.0, 0.22f, 3.0}, {5.0, 0.13f, 4.0}, {6.0, 0.07f, 5.0}};

Tone bell(double hz, double length, float gain) {
    Tone t;
    t.hz = hz;
    t.gain = gain;
    t.env = {.attack = 0.003, .decay = length * 0.35, .floor = 0.0f, .release = length * 0.4, .length = length};
    t.partials = kBell;
    return t;
}

Tone coinClink(double hz, float gain) {
    Tone t;
    t.hz = hz;
    t.gain = gain;
    t.env = {.attack = 0.0015, .decay = 0.07, .floor = 0.0f, .release = 0.08, .length = 0.26};
    t.partials = kCoinMetal;
    return t;
}

NoiseBurst sparkle(std::uint32_t seed, double length, float gain) {
    NoiseBurst n;
    n.seed = seed;
    n.gain = gain;
    n.env = {.attack = 0.02, .decay = length * 0.3, .floor = 0.0f, .release = length * 0.5, .length = length};
    n.mode = Svf::Mode::High;
    n.hz = 7000.0;
    n.q = 0.8;
    return n;
}

Buffer whooshLayer(double fromHz, double toHz) {
    Buffer out;
    NoiseBurst air;
    air.seed = 0xA17u;
    air.gain = 1.0f;
    air.env = {.attack = 0.21, .decay = 0.0, .floor = 0.0f, .release = 0.24, .length = 0.46};
    air.mode = Svf::Mode::Band;
    air.hz = fromHz;
    air.sweepToHz = toHz;
    air.q = 1.3;
    addNoise(out, 0.0, air);

    NoiseBurst body = air;
    body.seed = 0xB0D1u;
    body.gain = 0.35f;
    body.mode = Svf::Mode::Low;
    body.hz = fromHz * 0.6;
    body.sweepToHz = toHz * 0.6;
    body.q = 0.7;
    addNoise(out, 0.0, body);
    return out;
}

}  // namespace

Buffer renderButtonClick() {
    Buffer out;
    Tone body;
    body.hz = 1500.0;
    body.glideToHz = 950.0;
    body.glideTime = 0.025;
    body.env = {.attack = 0.0015, .decay = 0.016, .floor = 0.0f, .release = 0.015, .length = 0.07};
    body.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.18f, 60.0}};
    addTone(out, 0.0, body);

    NoiseBurst tick;
    tick.seed = 11;
    tick.gain = 0.5f;
    tick.env = {.attack = 0.0008, .decay = 0.004, .floor = 0.0f, .release = 0.006, .length = 0.02};
    tick.hz = 4500.0;
    tick.q = 1.0;
    addNoise(out, 0.0, tick);
    return out;
}

Buffer renderLoginButtonClick() {
    // A rounder, woodier "tock" than the ordinary button, with a little upward lift.
    Buffer out;
    Tone body;
    body.hz = 820.0;
    body.glideToHz = 1040.0;
    body.glideTime = 0.03;
    body.env = {.attack = 0.002, .decay = 0.022, .floor = 0.0f, .release = 0.02, .length = 0.085};
    body.partials = {{1.0, 1.0f, 0.0}, {2.41, 0.25f, 50.0}, {3.9, 0.08f, 90.0}};
    addTone(out, 0.0, body);

    NoiseBurst tick;
    tick.seed = 23;
    tick.gain = 0.35f;
    tick.env = {.attack = 0.001, .decay = 0.005, .floor = 0.0f, .release = 0.006, .length = 0.02};
    tick.hz = 2800.0;
    tick.q = 1.2;
    addNoise(out, 0.0, tick);
    return out;
}

Buffer renderCloseBlip() {
    Buffer out;
    Tone blip;
    blip.hz = midiToHz(84.0);  // C6
    blip.glideToHz = midiToHz(72.0);
    blip.glideTime = 0.13;
    blip.env = {.attack = 0.004, .decay = 0.09, .floor = 0.0f, .release = 0.06, .length = 0.21};
    blip.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.15f, 12.0}};
    addTone(out, 0.0, blip);
    return out;
}

Buffer renderLineChime() {
    Buffer out;
    constexpr std::array<double, 4> notes = {84.0, 88.0, 91.0, 96.0};  // C6 E6 G6 C7
    for (std::size_t i = 0; i < notes.size(); ++i) {
        addTone(out, 0.055 * static_cast<double>(i),
                bell(midiToHz(notes[i]), 0.62, 0.8f + 0.07f * static_cast<float>(i)));
    }
    Tone lift;
    lift.hz = 900.0;
    lift.glideToHz = 1800.0;
    lift.gain = 0.12f;
    lift.env = {.attack = 0.03, .decay = 0.0, .floor = 0.0f, .release = 0.12, .length = 0.22};
    addTone(out, 0.0, lift);
    return out;
}

Buffer renderBigLineChime() {
    Buffer out;
    constexpr std::array<double, 7> notes = {79.0, 84.0, 88.0, 91.0, 96.0, 100.0, 103.0};  // G5 up to G7
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Tone b = bell(midiToHz(notes[i]), 0.85, 0.75f);
        b.partials.push_back({2.0 * 1.003, 0.15f, 3.0});  // slightly detuned octave: shimmer
        addTone(out, 0.045 * static_cast<double>(i), b);
    }
    // The top chord rings on with a slow wobble.
    for (double note : {96.0, 100.0, 103.0}) {
        Tone ring = bell(midiToHz(note), 1.0, 0.4f);
        ring.env.attack = 0.02;
        ring.vibratoHz = 5.5;
        ring.vibratoCents = 8.0;
        addTone(out, 0.32, ring);
    }
    Tone lift;
    lift.hz = 700.0;
    lift.glideToHz = 2800.0;
    lift.gain = 0.14f;
    lift.env = {.attack = 0.03, .decay = 0.0, .floor = 0.0f, .release = 0.14, .length = 0.32};
    addTone(out, 0.0, lift);
    addNoise(out, 0.05, sparkle(0x51A7u, 1.0, 0.18f));
    return out;
}

Buffer renderLightningZap() {
    constexpr double length = 0.55;
    Buffer out(toSamples(length), 0.0f);

    // A falling, wobbling buzz: the arc.
    Tone arc;
    arc.hz = 1600.0;
    arc.glideToHz = 180.0;
    arc.glideTime = 0.4;
    arc.gain = 0.45f;
    arc.env = {.attack = 0.004, .decay = 0.16, .floor = 0.0f, .release = 0.12, .length = 0.5};
    arc.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.5f, 3.0}, {3.0, 0.33f, 5.0}, {4.0, 0.25f, 8.0}, {5.0, 0.2f, 10.0}};
    arc.vibratoHz = 38.0;
    arc.vibratoCents = 180.0;
    addTone(out, 0.0, arc);

    // Crackle: band-passed noise switched on and off in short random bursts.
    Noise noise(0x5EED1u);
    Noise gate(0x9A7Eu);
    Svf filter;
    const Envelope env{.attack = 0.002, .decay = 0.2, .floor = 0.0f, .release = 0.15, .length = length};
    std::size_t segmentLeft = 0;
    float gateTarget = 0.0f;
    float gateLevel = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (segmentLeft == 0) {
            segmentLeft = toSamples(0.004 + 0.009 * (gate.next() + 1.0f));
            gateTarget = gate.next() > -0.3f ? 1.0f : 0.0f;
        }
        --segmentLeft;
        gateLevel += (gateTarget - gateLevel) * 0.02f;  // ~1 ms smoothing so the gate never clicks
        if (i % 32 == 0) {
            filter.tune(3500.0 * std::pow(700.0 / 3500.0, t / length), 1.1);
        }
        out[i] += 0.9f * envelopeAt(env, t) * gateLevel * filter.process(noise.next(), Svf::Mode::Band);
    }
    return out;
}

Buffer renderBombBoom() {
    Buffer out;
    Tone boom;
    boom.hz = 120.0;
    boom.glideToHz = 40.0;
    boom.glideTime = 0.35;
    boom.env = {.attack = 0.006, .decay = 0.3, .floor = 0.0f, .release = 0.3, .length = 0.9};
    boom.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.35f, 5.0}, {3.0, 0.12f, 9.0}};
    addTone(out, 0.0, boom);

    NoiseBurst rumble;
    rumble.seed = 0xB00u;
    rumble.gain = 1.3f;
    rumble.env = {.attack = 0.004, .decay = 0.18, .floor = 0.0f, .release = 0.35, .length = 0.85};
    rumble.mode = Svf::Mode::Low;
    rumble.hz = 900.0;
    rumble.sweepToHz = 140.0;
    rumble.q = 0.6;
    addNoise(out, 0.0, rumble);

    NoiseBurst puff;
    puff.seed = 0x9F7u;
    puff.gain = 0.35f;
    puff.env = {.attack = 0.003, .decay = 0.05, .floor = 0.0f, .release = 0.08, .length = 0.2};
    puff.hz = 550.0;
    puff.q = 0.8;
    addNoise(out, 0.0, puff);
    return out;
}

Buffer renderGoldBallCoins() {
    // A small spill of coins, each clink at its own pitch.
    Buffer out;
    struct Clink {
        double at;
        double hz;
        float gain;
    };
    constexpr std::array<Clink, 6> clinks = {{{0.00, 2100.0, 1.0f},
                                              {0.07, 2650.0, 0.8f},
                                              {0.12, 2380.0, 0.9f},
                                              {0.20, 2900.0, 0.7f},
                                              {0.26, 2250.0, 0.6f},
                                              {0.35, 3100.0, 0.5f}}};
    for (const Clink& c : clinks) {
        addTone(out, c.at, coinClink(c.hz, c.gain));
    }
    addNoise(out, 0.0, sparkle(0x601Du, 0.55, 0.12f));
    return out;
}

Buffer renderCannotGoOn() {
    Buffer out;
    Tone thud;
    thud.hz = 160.0;
    thud.glideToHz = 60.0;
    thud.glideTime = 0.12;
    thud.env = {.attack = 0.003, .decay = 0.09, .floor = 0.0f, .release = 0.1, .length = 0.3};
    thud.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 10.0}};
    addTone(out, 0.0, thud);

    // Two soft falling tones: "uh-oh".
    Tone first;
    first.hz = midiToHz(64.0);  // E4
    first.glideToHz = midiToHz(63.5);
    first.gain = 0.45f;
    first.env = {.attack = 0.012, .decay = 0.25, .floor = 0.3f, .release = 0.06, .length = 0.17};
    first.partials = kTriangle;
    addTone(out, 0.04, first);

    Tone second = first;
    second.hz = midiToHz(59.0);  // B3
    second.glideToHz = midiToHz(58.0);
    second.env.length = 0.32;
    second.env.release = 0.18;
    addTone(out, 0.22, second);
    return out;
}

Buffer renderLevelUpFanfare() {
    Buffer out;
    constexpr std::array<double, 3> pickup = {67.0, 72.0, 76.0};  // G4 C5 E5
    for (std::size_t i = 0; i < pickup.size(); ++i) {
        Tone t;
        t.hz = midiToHz(pickup[i]);
        t.gain = 0.6f;
        t.env = {.attack = 0.008, .decay = 0.2, .floor = 0.4f, .release = 0.05, .length = 0.15};
        t.partials = kBrass;
        addTone(out, 0.1 * static_cast<double>(i), t);
    }
    for (double note : {72.0, 76.0, 79.0, 84.0}) {  // C major chord, held
        Tone t;
        t.hz = midiToHz(note);
        t.gain = 0.42f;
        t.env = {.attack = 0.02, .decay = 0.5, .floor = 0.35f, .release = 0.35, .length = 0.85};
        t.partials = kBrass;
        t.vibratoHz = 5.5;
        t.vibratoCents = 10.0;
        addTone(out, 0.3, t);
    }
    addTone(out, 0.3, bell(midiToHz(96.0), 0.7, 0.25f));
    addNoise(out, 0.3, sparkle(0xFA4Eu, 0.7, 0.1f));
    return out;
}

Buffer renderHammerKnock() {
    Buffer out;
    Tone wood;
    wood.hz = 230.0;
    wood.glideToHz = 150.0;
    wood.glideTime = 0.03;
    wood.env = {.attack = 0.0012, .decay = 0.06, .floor = 0.0f, .release = 0.12, .length = 0.32};
    wood.partials = {{1.0, 1.0f, 0.0}, {2.31, 0.5f, 30.0}, {3.93, 0.25f, 50.0}, {6.1, 0.1f, 80.0}};
    addTone(out, 0.0, wood);

    Tone body;
    body.hz = 95.0;
    body.glideToHz = 70.0;
    body.gain = 0.6f;
    body.env = {.attack = 0.002, .decay = 0.08, .floor = 0.0f, .release = 0.1, .length = 0.3};
    addTone(out, 0.0, body);

    NoiseBurst impact;
    impact.seed = 0xC4u;
    impact.gain = 0.9f;
    impact.env = {.attack = 0.0006, .decay = 0.012, .floor = 0.0f, .release = 0.03, .length = 0.07};
    impact.hz = 1800.0;
    impact.q = 1.5;
    addNoise(out, 0.0, impact);
    return out;
}

Buffer renderMoveWhoosh() { return whooshLayer(450.0, 2400.0); }

Buffer renderMoveBackRewind() {
    // A whoosh played backwards (it swells in and is drawn away), topped with rewind blips.
    Buffer out = whooshLayer(2400.0, 500.0);
    std::reverse(out.begin(), out.end());
    for (auto& s : out) {
        s *= 0.8f;
    }
    constexpr std::array<double, 4> blips = {700.0, 900.0, 1150.0, 1450.0};
    for (std::size_t i = 0; i < blips.size(); ++i) {
        Tone t;
        t.hz = blips[i];
        t.glideToHz = blips[i] * 1.25;
        t.gain = 0.22f;
        t.env = {.attack = 0.004, .decay = 0.02, .floor = 0.0f, .release = 0.02, .length = 0.05};
        t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.2f, 20.0}};
        addTone(out, 0.05 + 0.07 * static_cast<double>(i), t);
    }
    return out;
}

Buffer renderCoinReceived() {
    // The classic two-step pickup (B5 then E6) followed by a couple of clinks.
    Buffer out;
    Tone low;
    low.hz = midiToHz(83.0);
    low.gain = 0.5f;
    low.env = {.attack = 0.002, .decay = 0.0, .floor = 0.0f, .release = 0.02, .length = 0.075};
    low.partials = kSoftSquare;
    addTone(out, 0.0, low);

    Tone high = low;
    high.hz = midiToHz(88.0);
    high.env = {.attack = 0.002, .decay = 0.12, .floor = 0.0f, .release = 0.2, .length = 0.42};
    addTone(out, 0.07, high);

    addTone(out, 0.12, coinClink(2600.0, 0.35f));
    addTone(out, 0.2, coinClink(3150.0, 0.25f));
    return out;
}

}  // namespace soundgen
