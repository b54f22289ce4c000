// The special balls' own sounds: each short, and each of its own character so a player can
// tell by ear what went off.
#include "soundgen/effects.hpp"

#include <array>

namespace soundgen {

namespace {

Tone plainTone(double hz, double glideTo, double length, float gain, std::vector<Partial> partials = {}) {
    Tone t;
    t.hz = hz;
    t.glideToHz = glideTo;
    t.gain = gain;
    t.env = {.attack = 0.004, .decay = length * 0.4, .floor = 0.0f, .release = length * 0.4, .length = length};
    t.partials = std::move(partials);
    return t;
}

}  // namespace

Buffer renderScoreBallSparkle() {
    // Four quick notes up a major chord, bright.
    Buffer out;
    constexpr std::array<double, 4> notes = {76.0, 80.0, 83.0, 88.0};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        addTone(out, 0.06 * static_cast<double>(i),
                plainTone(midiToHz(notes[i]), 0.0, 0.22, 0.6f, {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 6.0}}));
    }
    return out;
}

Buffer renderFreezeBallShimmer() {
    // A glassy high shimmer settling downwards, with a breath of icy noise.
    Buffer out;
    Tone glass = plainTone(2600.0, 1700.0, 0.6, 0.5f, {{1.0, 1.0f, 0.0}, {2.76, 0.4f, 4.0}, {5.4, 0.2f, 8.0}});
    glass.vibratoHz = 11.0;
    glass.vibratoCents = 25.0;
    addTone(out, 0.0, glass);
    NoiseBurst frost;
    frost.seed = 0x1CE5u;
    frost.gain = 0.12f;
    frost.env = {.attack = 0.05, .decay = 0.2, .floor = 0.0f, .release = 0.3, .length = 0.6};
    frost.mode = Svf::Mode::High;
    frost.hz = 6000.0;
    addNoise(out, 0.0, frost);
    return out;
}

Buffer renderDestroyBallSweep() {
    // A long falling roar under a deep thump: a whole colour goes.
    Buffer out;
    NoiseBurst roar;
    roar.seed = 0xDE57u;
    roar.gain = 0.6f;
    roar.env = {.attack = 0.02, .decay = 0.3, .floor = 0.2f, .release = 0.3, .length = 0.8};
    roar.mode = Svf::Mode::Band;
    roar.hz = 2400.0;
    roar.sweepToHz = 200.0;
    roar.q = 1.2;
    addNoise(out, 0.0, roar);
    addTone(out, 0.0, plainTone(110.0, 45.0, 0.5, 0.8f));
    return out;
}

Buffer renderArmourBallClank() {
    // Metal struck: inharmonic partials that ring briefly.
    Buffer out;
    addTone(out, 0.0,
            plainTone(620.0, 0.0, 0.35, 0.8f,
                      {{1.0, 1.0f, 6.0}, {2.32, 0.6f, 9.0}, {4.25, 0.4f, 14.0}, {6.8, 0.25f, 20.0}}));
    NoiseBurst hit;
    hit.seed = 0xA4A0u;
    hit.gain = 0.3f;
    hit.env = {.attack = 0.001, .decay = 0.03, .floor = 0.0f, .release = 0.03, .length = 0.06};
    hit.hz = 3500.0;
    addNoise(out, 0.0, hit);
    return out;
}

Buffer renderDevilBallCackle() {
    // A low wobbling "heh-heh-heh" that falls at the end.
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        Tone heh = plainTone(260.0 - 20.0 * i, 200.0 - 25.0 * i, 0.14, 0.7f,
                             {{1.0, 1.0f, 0.0}, {2.0, 0.6f, 4.0}, {3.0, 0.4f, 6.0}, {5.0, 0.2f, 10.0}});
        heh.vibratoHz = 24.0;
        heh.vibratoCents = 80.0;
        addTone(out, 0.15 * i, heh);
    }
    return out;
}

Buffer renderDiscolorBallSweep() {
    // A soft up-and-down sweep: the colour turns over.
    Buffer out;
    addTone(out, 0.0, plainTone(500.0, 1400.0, 0.2, 0.5f, {{1.0, 1.0f, 0.0}, {2.0, 0.25f, 3.0}}));
    addTone(out, 0.16, plainTone(1400.0, 700.0, 0.24, 0.45f, {{1.0, 1.0f, 0.0}, {2.0, 0.25f, 3.0}}));
    return out;
}

Buffer renderJumpBallBoing() {
    // A springy rise and a soft landing: the ball leaps over whatever is in its way.
    Buffer out;
    Tone up = plainTone(280.0, 900.0, 0.22, 0.7f, {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 4.0}});
    up.vibratoHz = 18.0;
    up.vibratoCents = 40.0;
    addTone(out, 0.0, up);
    addTone(out, 0.3, plainTone(240.0, 160.0, 0.12, 0.5f));
    return out;
}

Buffer renderFrostBallCrackle() {
    // Ice creeping over a ball: a dry high crackle over a thin glassy ping.
    Buffer out;
    for (int i = 0; i < 4; ++i) {
        NoiseBurst crack;
        crack.seed = 0xF205u + static_cast<std::uint32_t>(i);
        crack.gain = 0.35f;
        crack.env = {.attack = 0.001, .decay = 0.02, .floor = 0.0f, .release = 0.02, .length = 0.04};
        crack.mode = Svf::Mode::High;
        crack.hz = 5000.0 + 700.0 * i;
        addNoise(out, 0.045 * i, crack);
    }
    addTone(out, 0.02, plainTone(3200.0, 2900.0, 0.3, 0.3f, {{1.0, 1.0f, 0.0}, {3.1, 0.3f, 6.0}}));
    return out;
}

Buffer renderCobwebBallStretch() {
    // A web pulled taut: a low plucked string that bends and a whisper of silk.
    Buffer out;
    addTone(out, 0.0, plainTone(180.0, 240.0, 0.35, 0.7f, {{1.0, 1.0f, 2.0}, {2.0, 0.5f, 4.0}, {3.0, 0.3f, 7.0}}));
    NoiseBurst silk;
    silk.seed = 0xC0B3u;
    silk.gain = 0.15f;
    silk.env = {.attack = 0.05, .decay = 0.15, .floor = 0.0f, .release = 0.1, .length = 0.3};
    silk.hz = 1800.0;
    addNoise(out, 0.0, silk);
    return out;
}

Buffer renderSplitBallPop() {
    // A wet double pop: one ball becomes two.
    Buffer out;
    addTone(out, 0.0, plainTone(420.0, 700.0, 0.08, 0.7f, {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 6.0}}));
    addTone(out, 0.1, plainTone(520.0, 880.0, 0.09, 0.7f, {{1.0, 1.0f, 0.0}, {2.0, 0.3f, 6.0}}));
    return out;
}

}  // namespace soundgen
