#include "soundgen/music.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace soundgen {

namespace {

struct Note {
    double beat;   // from the start of the loop
    double beats;  // held length
    int midi;
    float velocity;
};

struct Chord {
    int root;                  // bass note
    std::array<int, 4> tones;  // voicing, low to high (the fourth may repeat the third)
};

// One instrument track of a loop: notes are placed in beats and wrap past the loop end.
class Track {
public:
    explicit Track(const LoopTiming& timing) : beat_(timing.beatSeconds()), buffer_(timing.samples(), 0.0f) {}

    void play(double beat, const Tone& tone) { addTone(buffer_, beat * beat_, tone, Edge::Wrap); }
    void hit(double beat, const NoiseBurst& burst) { addNoise(buffer_, beat * beat_, burst, Edge::Wrap); }

    [[nodiscard]] double beatSeconds() const { return beat_; }
    Buffer& buffer() { return buffer_; }

private:
    double beat_;
    Buffer buffer_;
};

// ---- instruments -------------------------------------------------------------------

Tone padVoice(int midi, double seconds, double detuneCents, float gain) {
    Tone t;
    t.hz = midiToHz(midi + detuneCents / 100.0);
    t.gain = gain;
    // Long swell in, and a release that overlaps the next chord so bars blend.
    t.env = {.attack = 0.9, .decay = 0.0, .floor = 0.0f, .release = 1.4, .length = seconds + 1.0};
    t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.22f, 0.3}, {3.0, 0.08f, 0.6}};
    t.vibratoHz = 4.3;
    t.vibratoCents = 4.0;
    return t;
}

Tone pluck(int midi, double seconds, float gain) {
    Tone t;
    t.hz = midiToHz(midi);
    t.gain = gain;
    t.env = {.attack = 0.004, .decay = seconds * 0.45, .floor = 0.0f, .release = seconds * 0.4, .length = seconds};
    t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.45f, 5.0}, {3.0, 0.2f, 9.0}, {4.0, 0.08f, 14.0}};
    return t;
}

Tone softBass(int midi, double seconds, float gain) {
    Tone t;
    t.hz = midiToHz(midi);
    t.gain = gain;
    t.env = {.attack = 0.012, .decay = 1.0, .floor = 0.35f, .release = 0.18, .length = seconds};
    t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.25f, 2.0}, {3.0, 0.08f, 4.0}};
    return t;
}

Tone pluckedBass(int midi, double seconds, float gain) {
    Tone t;
    t.hz = midiToHz(midi);
    t.gain = gain;
    t.env = {.attack = 0.004, .decay = 0.16, .floor = 0.25f, .release = 0.05, .length = seconds};
    t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.5f, 6.0}, {3.0, 0.25f, 10.0}};
    return t;
}

Tone bellVoice(int midi, double seconds, float gain) {
    Tone t;
    t.hz = midiToHz(midi);
    t.gain = gain;
    t.env = {.attack = 0.008, .decay = 0.7, .floor = 0.0f, .release = 0.35, .length = seconds + 0.4};
    t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.18f, 3.0}, {3.0, 0.06f, 6.0}, {4.2, 0.03f, 10.0}};
    t.vibratoHz = 5.0;
    t.vibratoCents = 6.0;
    return t;
}

Tone leadVoice(int midi, double seconds, float gain) {
    Tone t;
    t.hz = midiToHz(midi);
    t.gain = gain;
    t.env = {.attack = 0.012, .decay = 0.4, .floor = 0.5f, .release = 0.07, .length = seconds};
    t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.15f, 3.0}, {3.0, 0.3f, 2.0}, {5.0, 0.12f, 4.0}};
    t.vibratoHz = 5.5;
    t.vibratoCents = 10.0;
    return t;
}

Tone kick() {
    Tone t;
    t.hz = 140.0;
    t.glideToHz = 48.0;
    t.glideTime = 0.07;
    t.env = {.attack = 0.002, .decay = 0.12, .floor = 0.0f, .release = 0.06, .length = 0.26};
    t.partials = {{1.0, 1.0f, 0.0}, {2.0, 0.15f, 30.0}};
    return t;
}

NoiseBurst snare(std::uint32_t seed) {
    NoiseBurst n;
    n.seed = seed;
    n.gain = 1.1f;
    n.env = {.attack = 0.001, .decay = 0.07, .floor = 0.0f, .release = 0.06, .length = 0.2};
    n.hz = 1900.0;
    n.q = 0.9;
    return n;
}

Tone snareBody() {
    Tone t;
    t.hz = 210.0;
    t.glideToHz = 175.0;
    t.gain = 0.35f;
    t.env = {.attack = 0.001, .decay = 0.04, .floor = 0.0f, .release = 0.04, .length = 0.12};
    return t;
}

NoiseBurst hat(std::uint32_t seed, float gain) {
    NoiseBurst n;
    n.seed = seed;
    n.gain = gain;
    n.env = {.attack = 0.0008, .decay = 0.018, .floor = 0.0f, .release = 0.025, .length = 0.06};
    n.mode = Svf::Mode::High;
    n.hz = 7500.0;
    n.q = 0.7;
    return n;
}

void playNotes(Track& track, const std::vector<Note>& notes, Tone (*voice)(int, double, float)) {
    for (const Note& n : notes) {
        track.play(n.beat, voice(n.midi, n.beats * track.beatSeconds(), n.velocity));
    }
}

Buffer mixTracks(std::initializer_list<std::pair<Buffer*, float>> tracks) {
    Buffer out;
    for (const auto& [buffer, gain] : tracks) {
        mixInto(out, *buffer, gain);
    }
    return out;
}

}  // namespace

// ---- lobby: calm, F major, 80 bpm, 8 bars ---------------------------------------------

LoopTiming lobbyTiming() { return {.bpm = 80.0, .beatsPerBar = 4, .bars = 8}; }

Buffer renderLobbyLoop() {
    const LoopTiming timing = lobbyTiming();
    const double beatsPerBar = timing.beatsPerBar;

    const std::array<Chord, 8> chords = {{
        {41, {53, 57, 60, 64}},  // Fmaj7
        {38, {53, 57, 60, 62}},  // Dm7
        {46, {53, 57, 58, 62}},  // Bbmaj7
        {36, {52, 55, 60, 64}},  // C
        {41, {53, 57, 60, 64}},  // Fmaj7
        {45, {52, 55, 57, 60}},  // Am7
        {46, {53, 57, 58, 62}},  // Bbmaj7
        {36, {52, 55, 60, 64}},  // C
    }};

    Track pads(timing);
    Track plucks(timing);
    Track bass(timing);
    Track bells(timing);

    constexpr std::array<int, 8> arpeggio = {0, 2, 1, 3, 2, 1, 3, 2};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const double barStart = static_cast<double>(bar) * beatsPerBar;
        const double barSeconds = beatsPerBar * timing.beatSeconds();
        for (std::size_t v = 0; v < 3; ++v) {  // three lower voices, each a detuned pair
            pads.play(barStart, padVoice(chord.tones[v], barSeconds, -7.0, 0.18f));
            pads.play(barStart, padVoice(chord.tones[v], barSeconds, +7.0, 0.18f));
        }
        for (std::size_t step = 0; step < arpeggio.size(); ++step) {
            const float accent = step == 0 ? 0.34f : (step % 2 == 0 ? 0.26f : 0.2f);
            const int note = chord.tones[static_cast<std::size_t>(arpeggio[step])] + 12;
            plucks.play(barStart + 0.5 * static_cast<double>(step), pluck(note, 1.4 * timing.beatSeconds(), accent));
        }
        bass.play(barStart, softBass(chord.root, 2.5 * timing.beatSeconds(), 0.55f));
        bass.play(barStart + 2.5, softBass(chord.root + 7, 1.4 * timing.beatSeconds(), 0.4f));
    }

    // Bell melody; the last note rings over the loop point into the first bar.
    const std::vector<Note> melody = {
        {0.0, 1.5, 81, 0.5f},  {1.5, 0.5, 79, 0.4f},   {2.0, 1.0, 77, 0.45f},  {3.0, 1.0, 72, 0.4f},
        {4.0, 1.5, 74, 0.5f},  {5.5, 0.5, 77, 0.4f},   {6.0, 2.0, 81, 0.45f},  {8.0, 1.0, 79, 0.45f},
        {9.0, 1.0, 77, 0.4f},  {10.0, 1.0, 74, 0.4f},  {11.0, 1.0, 77, 0.4f},  {12.0, 3.0, 76, 0.5f},
        {16.0, 1.5, 81, 0.5f}, {17.5, 0.5, 84, 0.45f}, {18.0, 1.0, 81, 0.45f}, {19.0, 1.0, 79, 0.4f},
        {20.0, 1.5, 76, 0.5f}, {21.5, 0.5, 79, 0.4f},  {22.0, 2.0, 81, 0.45f}, {24.0, 1.0, 86, 0.45f},
        {25.0, 1.0, 84, 0.4f}, {26.0, 1.0, 81, 0.4f},  {27.0, 1.0, 79, 0.4f},  {28.0, 1.0, 76, 0.45f},
        {29.0, 1.0, 79, 0.4f}, {30.0, 2.0, 76, 0.45f},
    };
    playNotes(bells, melody, bellVoice);

    const auto dottedEighth = toSamples(0.75 * timing.beatSeconds());
    circularEcho(plucks.buffer(), dottedEighth, 0.3f, 4);
    circularEcho(bells.buffer(), dottedEighth, 0.35f, 5);

    return mixTracks(
        {{&pads.buffer(), 0.55f}, {&plucks.buffer(), 0.5f}, {&bass.buffer(), 0.5f}, {&bells.buffer(), 0.45f}});
}

// ---- game: lively, A minor, 120 bpm, 12 bars ------------------------------------------

LoopTiming gameTiming() { return {.bpm = 120.0, .beatsPerBar = 4, .bars = 12}; }

Buffer renderGameLoop() {
    const LoopTiming timing = gameTiming();
    const double beatsPerBar = timing.beatsPerBar;
    const double beat = timing.beatSeconds();

    const std::array<Chord, 4> progression = {{
        {45, {57, 60, 64, 69}},  // Am
        {41, {57, 60, 65, 69}},  // F
        {48, {55, 60, 64, 67}},  // C
        {43, {55, 59, 62, 67}},  // G
    }};

    Track drums(timing);
    Track bass(timing);
    Track stabs(timing);
    Track pads(timing);
    Track lead(timing);
    Track arps(timing);

    std::uint32_t seed = 0x1000u;
    for (int bar = 0; bar < timing.bars; ++bar) {
        const Chord& chord = progression[static_cast<std::size_t>(bar) % progression.size()];
        const double barStart = bar * beatsPerBar;
        const bool breakdown = bar >= 8;  // the last four bars swap the tune for an arpeggio

        for (int b = 0; b < timing.beatsPerBar; ++b) {
            const double at = barStart + b;
            drums.play(at, kick());
            if (b % 2 == 1) {
                drums.hit(at, snare(++seed));
                drums.play(at, snareBody());
            }
        }
        for (int s = 0; s < 16; ++s) {
            const bool offbeat = s % 4 == 2;
            drums.hit(barStart + 0.25 * s, hat(++seed, offbeat ? 0.5f : 0.18f));
        }

        for (int e = 0; e < 8; ++e) {
            const int note = chord.root + (e % 2 == 1 ? 12 : 0);
            bass.play(barStart + 0.5 * e, pluckedBass(note, 0.45 * beat, e == 0 ? 0.6f : 0.45f));
        }
        for (int b = 0; b < timing.beatsPerBar; ++b) {
            for (std::size_t v = 0; v < 3; ++v) {
                stabs.play(barStart + b + 0.5, pluck(chord.tones[v], 0.4 * beat, 0.22f));
            }
        }
        for (std::size_t v = 0; v < 3; ++v) {
            pads.play(barStart, padVoice(chord.tones[v], beatsPerBar * beat, v % 2 == 0 ? -6.0 : 6.0, 0.12f));
        }
        if (breakdown) {
            constexpr std::array<int, 16> pattern = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 3, 2, 1, 2};
            for (std::size_t s = 0; s < pattern.size(); ++s) {
                const int note = chord.tones[static_cast<std::size_t>(pattern[s])] + 12;
                arps.play(barStart + 0.25 * static_cast<double>(s),
                          bellVoice(note, 0.2 * beat, s % 4 == 0 ? 0.3f : 0.22f));
            }
        }
    }

    // Phrase A (bars 1-4) and its answer (bars 5-8), A minor pentatonic.
    const std::vector<Note> phraseA = {
        {0.0, 0.5, 76, 0.5f},   {0.5, 0.5, 81, 0.5f},  {1.0, 0.5, 79, 0.45f},  {1.5, 0.5, 76, 0.45f},
        {2.0, 1.0, 74, 0.5f},   {3.0, 0.5, 72, 0.45f}, {3.5, 0.5, 74, 0.45f},  {4.0, 1.0, 76, 0.5f},
        {5.0, 0.5, 72, 0.45f},  {5.5, 0.5, 69, 0.45f}, {6.0, 1.5, 72, 0.5f},   {8.0, 0.5, 79, 0.5f},
        {8.5, 0.5, 76, 0.45f},  {9.0, 0.5, 79, 0.45f}, {9.5, 0.5, 81, 0.5f},   {10.0, 1.0, 79, 0.5f},
        {11.0, 1.0, 76, 0.45f}, {12.0, 1.5, 74, 0.5f}, {13.5, 0.5, 71, 0.45f}, {14.0, 1.0, 74, 0.5f},
        {15.0, 1.0, 67, 0.45f},
    };
    std::vector<Note> melody = phraseA;
    for (Note n : phraseA) {
        n.beat += 16.0;
        if (n.beat >= 28.0) {
            continue;  // the answer ends differently
        }
        melody.push_back(n);
    }
    for (const Note& n : std::vector<Note>{
             {28.0, 1.0, 74, 0.5f}, {29.0, 1.0, 76, 0.5f}, {30.0, 0.5, 79, 0.5f}, {30.5, 1.5, 81, 0.55f}}) {
        melody.push_back(n);
    }
    playNotes(lead, melody, leadVoice);

    const auto dottedEighth = toSamples(0.75 * beat);
    circularEcho(lead.buffer(), dottedEighth, 0.28f, 4);
    circularEcho(arps.buffer(), dottedEighth, 0.3f, 4);

    return mixTracks({{&drums.buffer(), 0.75f},
                      {&bass.buffer(), 0.6f},
                      {&stabs.buffer(), 0.4f},
                      {&pads.buffer(), 0.35f},
                      {&lead.buffer(), 0.4f},
                      {&arps.buffer(), 0.35f}});
}

}  // namespace soundgen
