// Checks the sound generator's output the way the game will consume it: every clip is
// encoded to a WAV image, read back by an independent reader here, and judged on the
// decoded 16-bit samples.
#include "soundgen/clips.hpp"
#include "soundgen/resample.hpp"
#include "soundgen/wav.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace soundgen {
// Lets GoogleTest name a clip by its path in failure messages.
void PrintTo(const Clip& clip, std::ostream* os) { *os << clip.path; }
}  // namespace soundgen

namespace {

namespace fs = std::filesystem;

// ---- an independent WAV reader ------------------------------------------------------------

struct DecodedWav {
    std::uint32_t riffSize = 0;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataSize = 0;
    std::vector<std::int16_t> samples;  // interleaved

    [[nodiscard]] std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    [[nodiscard]] double seconds() const { return sampleRate ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

std::uint32_t readLe(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool tagAt(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Walks the RIFF chunks; returns nullopt and a reason when the layout is inconsistent.
std::optional<DecodedWav> decodeWav(const std::vector<std::uint8_t>& bytes, std::string& problem) {
    DecodedWav wav;
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        problem = "no RIFF/WAVE header";
        return std::nullopt;
    }
    wav.riffSize = readLe(bytes, 4, 4);
    if (wav.riffSize + 8ull != bytes.size()) {
        problem =
            "RIFF size " + std::to_string(wav.riffSize) + " does not match file size " + std::to_string(bytes.size());
        return std::nullopt;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = readLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            problem = "chunk runs past the end of the file";
            return std::nullopt;
        }
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16) {
                problem = "fmt chunk too short";
                return std::nullopt;
            }
            wav.format = static_cast<std::uint16_t>(readLe(bytes, body, 2));
            wav.channels = static_cast<std::uint16_t>(readLe(bytes, body + 2, 2));
            wav.sampleRate = readLe(bytes, body + 4, 4);
            wav.byteRate = readLe(bytes, body + 8, 4);
            wav.blockAlign = static_cast<std::uint16_t>(readLe(bytes, body + 12, 2));
            wav.bitsPerSample = static_cast<std::uint16_t>(readLe(bytes, body + 14, 2));
            haveFormat = true;
        } else if (tagAt(bytes, at, "data")) {
            if (!haveFormat || wav.bitsPerSample != 16) {
                problem = "data before a 16-bit fmt chunk";
                return std::nullopt;
            }
            wav.dataSize = size;
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(readLe(bytes, body + i, 2)));
            }
            haveData = true;
        }
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) {
        problem = "missing fmt or data chunk";
        return std::nullopt;
    }
    return wav;
}

// Asserts the header a game audio loader relies on and returns the decoded clip.
DecodedWav expectValidPcm16(const std::vector<std::uint8_t>& bytes, std::uint32_t rate) {
    std::string problem;
    const std::optional<DecodedWav> wav = decodeWav(bytes, problem);
    EXPECT_TRUE(wav.has_value()) << problem;
    if (!wav) {
        return {};
    }
    EXPECT_EQ(wav->format, 1) << "not integer PCM";
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_TRUE(wav->channels == 1 || wav->channels == 2) << wav->channels;
    EXPECT_EQ(wav->sampleRate, rate);
    EXPECT_EQ(wav->blockAlign, wav->channels * 2u);
    EXPECT_EQ(wav->byteRate, wav->sampleRate * wav->blockAlign);
    EXPECT_EQ(wav->dataSize % wav->blockAlign, 0u) << "data is not whole frames";
    return *wav;
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- measurements on decoded samples ---------------------------------------------------

double rmsOf(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
}

int peakOf(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

std::vector<int> channelOf(const DecodedWav& wav, std::size_t channel) {
    std::vector<int> out;
    for (std::size_t i = channel; i < wav.samples.size(); i += wav.channels) {
        out.push_back(wav.samples[i]);
    }
    return out;
}

// ---- limits the game's sound design asks of every clip ----------------------------------

constexpr std::uint32_t kRate = 44100;
constexpr double kRmsFloor = 0.01;  // -40 dBFS: anything quieter is effectively silent
const int kPeakCeiling = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0));  // -1 dBFS
constexpr double kEffectMinSeconds = 0.05;
constexpr double kEffectMaxSeconds = 1.5;
constexpr double kLoopMinSeconds = 16.0;
constexpr double kLoopMaxSeconds = 32.0;
constexpr int kEdgeLimit = 328;           // 1% of full scale: an effect must start and end near silence
constexpr std::size_t kSeamWindow = 128;  // ~3 ms either side of a loop point

// Rendering is deterministic, so each clip is rendered and encoded once and shared.
const std::vector<std::uint8_t>& encodedClip(const soundgen::Clip& clip) {
    static std::map<std::string, std::vector<std::uint8_t>> cache;
    const std::string key(clip.path);
    auto found = cache.find(key);
    if (found == cache.end()) {
        found = cache.emplace(key, soundgen::encodeWav(soundgen::renderClip(clip))).first;
    }
    return found->second;
}

std::vector<soundgen::Clip> clipsWhere(bool loops) {
    std::vector<soundgen::Clip> out;
    for (const soundgen::Clip& clip : soundgen::clipCatalog()) {
        if (clip.loop.has_value() == loops) {
            out.push_back(clip);
        }
    }
    return out;
}

class SoundgenClip : public ::testing::TestWithParam<soundgen::Clip> {};
class SoundgenEffect : public ::testing::TestWithParam<soundgen::Clip> {};
class SoundgenLoop : public ::testing::TestWithParam<soundgen::Clip> {};

TEST_P(SoundgenClip, IsValidAudibleAndNeverClips) {
    const DecodedWav wav = expectValidPcm16(encodedClip(GetParam()), kRate);
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_GT(rmsOf(wav.samples), kRmsFloor) << "clip is (nearly) silent";
    EXPECT_LE(peakOf(wav.samples), kPeakCeiling) << "peak above -1 dBFS";
}

TEST_P(SoundgenEffect, IsShortAndFadesInAndOut) {
    const soundgen::Clip& clip = GetParam();
    const DecodedWav wav = expectValidPcm16(encodedClip(clip), kRate);
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_GE(wav.seconds(), kEffectMinSeconds);
    EXPECT_LE(wav.seconds(), kEffectMaxSeconds);
    for (std::size_t c = 0; c < wav.channels; ++c) {
        const std::vector<int> samples = channelOf(wav, c);
        EXPECT_LE(std::abs(samples.front()), kEdgeLimit) << "starts with a click, channel " << c;
        EXPECT_LE(std::abs(samples.back()), kEdgeLimit) << "ends with a click, channel " << c;
    }
}

TEST_P(SoundgenLoop, IsWholeBarsAndJoinsWithoutClick) {
    const soundgen::Clip& clip = GetParam();
    ASSERT_TRUE(clip.loop.has_value());
    const DecodedWav wav = expectValidPcm16(encodedClip(clip), kRate);
    ASSERT_GT(wav.frames(), 1u);
    EXPECT_GE(wav.seconds(), kLoopMinSeconds);
    EXPECT_LE(wav.seconds(), kLoopMaxSeconds);

    // A loop that is not a whole number of bars drifts off the beat every time it repeats.
    const double bars = static_cast<double>(wav.frames()) / kRate / (clip.loop->beatSeconds() * clip.loop->beatsPerBar);
    const double oneSampleInBars = 1.0 / (kRate * clip.loop->beatSeconds() * clip.loop->beatsPerBar);
    EXPECT_NEAR(bars, std::round(bars), 0.5 * oneSampleInBars) << "bars: " << bars;

    // Played in a loop, the last sample is followed by the first. That step must look like
    // the ordinary steps just before and after it, or the loop point clicks.
    for (std::size_t c = 0; c < wav.channels; ++c) {
        const std::vector<int> samples = channelOf(wav, c);
        ASSERT_GT(samples.size(), 2 * kSeamWindow);
        int largestNearby = 0;
        for (std::size_t i = 1; i < kSeamWindow; ++i) {
            largestNearby = std::max(largestNearby, std::abs(samples[i] - samples[i - 1]));
            const std::size_t j = samples.size() - i;
            largestNearby = std::max(largestNearby, std::abs(samples[j] - samples[j - 1]));
        }
        const int seam = std::abs(samples.front() - samples.back());
        EXPECT_LE(seam, largestNearby + 1)
            << "channel " << c << ": jump at the loop point " << seam << ", largest step nearby " << largestNearby;
    }
}

TEST_P(SoundgenClip, RendersIdenticallyEveryTime) {
    const soundgen::Clip& clip = GetParam();
    EXPECT_TRUE(soundgen::encodeWav(soundgen::renderClip(clip)) == encodedClip(clip))
        << "output differs between runs (unseeded noise or uninitialised state)";
}

std::string clipTestName(const ::testing::TestParamInfo<soundgen::Clip>& info) {
    std::string name;
    for (char ch : info.param.path) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundgenClip,
                         ::testing::ValuesIn(soundgen::clipCatalog().begin(), soundgen::clipCatalog().end()),
                         clipTestName);
INSTANTIATE_TEST_SUITE_P(Effects, SoundgenEffect, ::testing::ValuesIn(clipsWhere(false)), clipTestName);
INSTANTIATE_TEST_SUITE_P(MusicLoops, SoundgenLoop, ::testing::ValuesIn(clipsWhere(true)), clipTestName);

// ---- the catalogue covers what the game loads ----------------------------------------------

TEST(SoundgenCatalog, HasEveryClipTheGameLoadsExactlyOnce) {
    const std::set<std::string> expected = {
        "Sound/bgm/lobby_bgm.wav",
        "Sound/bgm/game_bgm.wav",
        "Sound/button_effect/normal_btn.wav",
        "Sound/button_effect/normal_btn.mp3.wav",
        "Sound/button_effect/btn_close.wav",
        "Sound/ball_effect/ball_destory.wav",
        "Sound/ball_effect/ball_destory_9.wav",
        "Sound/ball_effect/lighting_ball.wav",
        "Sound/ball_effect/bomb_ball.wav",
        "Sound/ball_effect/gold_ball.wav",
        "Sound/game_effect/can_not_go_on.wav",
        "Sound/game_effect/pop_level_up.wav",
        "Sound/prop_effect/prop_chuizi.wav",
        "Sound/prop_effect/prop_move_ball.wav",
        "Sound/prop_effect/prop_move_back.wav",
        "Sound/game_effect/coin.wav",
        "Sound/ball_effect/score_ball.wav",
        "Sound/ball_effect/freeze_ball.wav",
        "Sound/ball_effect/destroy_ball.wav",
        "Sound/ball_effect/armour_ball.wav",
        "Sound/ball_effect/devil_ball.wav",
        "Sound/ball_effect/discolor_ball.wav",
        "Sound/ball_effect/jump_ball.wav",
        "Sound/ball_effect/frost_ball.wav",
        "Sound/ball_effect/cobweb_ball.wav",
        "Sound/ball_effect/split_ball.wav",
    };
    std::multiset<std::string> listed;
    for (const soundgen::Clip& clip : soundgen::clipCatalog()) {
        listed.emplace(clip.path);
    }
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    EXPECT_EQ(listed.size(), expected.size()) << "a clip is listed twice";
}

TEST(SoundgenCatalog, LookalikeClipsAreDistinct) {
    // Pairs the game plays in different places; a copy-paste slip would make them identical.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Sound/button_effect/normal_btn.wav", "Sound/button_effect/normal_btn.mp3.wav"},
        {"Sound/ball_effect/ball_destory.wav", "Sound/ball_effect/ball_destory_9.wav"},
        {"Sound/ball_effect/gold_ball.wav", "Sound/game_effect/coin.wav"},
        {"Sound/prop_effect/prop_move_ball.wav", "Sound/prop_effect/prop_move_back.wav"},
    };
    auto find = [](const std::string& path) -> const soundgen::Clip* {
        for (const soundgen::Clip& clip : soundgen::clipCatalog()) {
            if (clip.path == path) {
                return &clip;
            }
        }
        return nullptr;
    };
    for (const auto& [a, b] : pairs) {
        const soundgen::Clip* first = find(a);
        const soundgen::Clip* second = find(b);
        ASSERT_TRUE(first && second) << a << " / " << b;
        EXPECT_FALSE(encodedClip(*first) == encodedClip(*second)) << a << " and " << b << " are the same sound";
    }
}

// ---- WAV encoding ------------------------------------------------------------------------

TEST(SoundgenWav, HeaderDescribesTheSamples) {
    struct Case {
        int rate;
        int channels;
        std::size_t frames;
    };
    const std::vector<Case> cases = {{44100, 1, 5}, {44100, 2, 3}, {22050, 2, 0}, {48000, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.frames << " frames");
        soundgen::Audio audio;
        audio.sampleRate = c.rate;
        audio.channels = c.channels;
        audio.samples.assign(c.frames * static_cast<std::size_t>(c.channels), 0.25f);
        const std::vector<std::uint8_t> bytes = soundgen::encodeWav(audio);
        const DecodedWav wav = expectValidPcm16(bytes, static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(wav.channels, c.channels);
        EXPECT_EQ(wav.frames(), c.frames);
        EXPECT_EQ(wav.dataSize, c.frames * static_cast<std::size_t>(c.channels) * 2);
    }
}

TEST(SoundgenWav, SamplesAreRoundedClampedAndKeepTheirOrder) {
    struct Case {
        float in;
        std::int16_t out;
    };
    const std::vector<Case> cases = {
        {0.0f, 0},     {0.5f, 16384},   {-0.5f, -16384}, {1.0f, 32767},      {-1.0f, -32767},
        {1.5f, 32767}, {-3.0f, -32767}, {1e-6f, 0},      {std::nanf(""), 0},
    };
    soundgen::Audio audio;
    audio.channels = 1;
    for (const Case& c : cases) {
        audio.samples.push_back(c.in);
    }
    const DecodedWav wav = expectValidPcm16(soundgen::encodeWav(audio), 44100);
    ASSERT_EQ(wav.samples.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(wav.samples[i], cases[i].out) << "input " << cases[i].in;
    }
}

TEST(SoundgenWav, RejectsAudioItCannotDescribe) {
    struct Case {
        const char* what;
        int rate;
        int channels;
        std::size_t samples;
    };
    const std::vector<Case> cases = {
        {"no channels", 44100, 0, 4},
        {"negative rate", -1, 1, 4},
        {"partial frame", 44100, 2, 3},
    };
    for (const Case& c : cases) {
        soundgen::Audio audio;
        audio.sampleRate = c.rate;
        audio.channels = c.channels;
        audio.samples.assign(c.samples, 0.0f);
        EXPECT_THROW((void)soundgen::encodeWav(audio), std::invalid_argument) << c.what;
    }
}

// ---- the music at half the rate -----------------------------------------------------------

// A sine of `cycles` whole periods over `frames` frames, so that it loops without a seam.
soundgen::Audio loopedSine(std::size_t frames, double cycles, float amplitude) {
    soundgen::Audio audio;
    audio.sampleRate = kRate;
    for (std::size_t i = 0; i < frames; ++i) {
        audio.samples.push_back(amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * cycles *
                                                                        static_cast<double>(i) / frames)));
    }
    return audio;
}

TEST(SoundgenHalfRate, KeepsWhatTheHalfRateCanHoldAndDropsTheRest) {
    struct Case {
        const char* what;
        double cycles;        // over 40000 frames at 44100 Hz
        double largestError;  // against the same sine sampled at 22050 Hz, relative to its amplitude
        double largestLevel;  // the highest sample left, relative to the amplitude
    };
    const std::vector<Case> cases = {
        {"1.1 kHz, kept as it was, seam included", 1000.0, 0.01, 1.01},
        {"8.8 kHz, near the top of what is kept", 8000.0, 0.03, 1.03},
        {"17.6 kHz, which would fold back to 4.4 kHz", 16000.0, 2.0, 0.001},
    };
    constexpr std::size_t kFrames = 40000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const soundgen::Audio half = soundgen::halveRate(loopedSine(kFrames, c.cycles, 0.5f), true);
        EXPECT_EQ(half.sampleRate, static_cast<int>(kRate / 2));
        ASSERT_EQ(half.frames(), kFrames / 2);
        double largestError = 0.0, largestLevel = 0.0;
        for (std::size_t i = 0; i < half.frames(); ++i) {
            const double ideal =
                0.5 * std::sin(2.0 * std::numbers::pi * c.cycles * static_cast<double>(i) / (kFrames / 2));
            largestError = std::max(largestError, std::abs(half.samples[i] - ideal) / 0.5);
            largestLevel = std::max(largestLevel, std::abs(static_cast<double>(half.samples[i])) / 0.5);
        }
        EXPECT_LE(largestError, c.largestError);
        EXPECT_LE(largestLevel, c.largestLevel);
    }
    // A loop of an odd number of frames would lose its last half frame.
    EXPECT_THROW((void)soundgen::halveRate(loopedSine(kFrames + 1, 10.0, 0.5f), true), std::invalid_argument);
}

// ---- writing the whole set ----------------------------------------------------------------

class SoundgenOutput : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(seed()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(SoundgenOutput, WritesEveryClipAsAReadableFileInNewFolders) {
    const fs::path outDir = root_ / "not" / "yet" / "there";
    const std::vector<fs::path> written = soundgen::writeAllClips(outDir);
    EXPECT_EQ(written.size(), soundgen::clipCatalog().size());
    for (const soundgen::Clip& clip : soundgen::clipCatalog()) {
        SCOPED_TRACE(std::string(clip.path));
        const fs::path file = outDir / fs::path(clip.path);
        ASSERT_TRUE(fs::is_regular_file(file));
        const std::vector<std::uint8_t> bytes = readFile(file);
        const DecodedWav wav = expectValidPcm16(bytes, kRate);
        EXPECT_EQ(bytes.size(), 44u + wav.dataSize) << "unexpected bytes around the data chunk";
        EXPECT_TRUE(bytes == encodedClip(clip)) << "file differs from the rendered clip";
    }
}

TEST_F(SoundgenOutput, WritesTheMusicAtHalfTheRateWhenAskedAndTheEffectsAsTheyAre) {
    (void)soundgen::writeAllClips(root_, static_cast<int>(kRate / 2));
    for (const soundgen::Clip& clip : soundgen::clipCatalog()) {
        SCOPED_TRACE(std::string(clip.path));
        const std::vector<std::uint8_t> bytes = readFile(root_ / fs::path(clip.path));
        if (!clip.loop) {
            EXPECT_TRUE(bytes == encodedClip(clip)) << "an effect changed";
            continue;
        }
        const DecodedWav full = expectValidPcm16(encodedClip(clip), kRate);
        const DecodedWav half = expectValidPcm16(bytes, kRate / 2);
        EXPECT_EQ(half.frames() * 2, full.frames()) << "the loop is no longer as long";
    }
    EXPECT_THROW((void)soundgen::writeAllClips(root_, 32000), std::invalid_argument);
}

TEST_F(SoundgenOutput, FailsWithAMessageNamingThePathWhenItCannotWrite) {
    // A plain file where a folder must go: either the output folder itself or one of the
    // folders the clips are sorted into.
    const fs::path fileAsOutDir = root_ / "occupied";
    std::ofstream(fileAsOutDir) << "x";
    const fs::path blockedSubfolder = root_ / "blocked";
    fs::create_directories(blockedSubfolder);
    std::ofstream(blockedSubfolder / "Sound") << "x";

    for (const auto& [outDir, mentioned] : std::vector<std::pair<fs::path, fs::path>>{
             {fileAsOutDir, fileAsOutDir}, {blockedSubfolder, blockedSubfolder / "Sound"}}) {
        SCOPED_TRACE(outDir.string());
        try {
            (void)soundgen::writeAllClips(outDir);
            ADD_FAILURE() << "writing succeeded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(mentioned.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
