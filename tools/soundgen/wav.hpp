// 16-bit PCM WAV encoding and writing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// Interleaved float samples, nominal range [-1, 1].
struct Audio {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    [[nodiscard]] std::size_t frames() const
    {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Converts one float sample to 16-bit PCM: clamped to the rails, rounded, NaN as silence.
[[nodiscard]] std::int16_t toPcm16(float sample);

// The complete file image: RIFF/WAVE header, "fmt " chunk (PCM, 16 bit) and "data" chunk.
// Throws std::invalid_argument for a channel count, rate or sample count that cannot be stored.
[[nodiscard]] std::vector<std::uint8_t> encodeWav(const Audio& audio);

// Writes encodeWav(audio) to `path`, creating missing parent folders.
// Throws std::runtime_error naming the path when the folder or file cannot be written.
void writeWavFile(const std::filesystem::path& path, const Audio& audio);

} // namespace soundgen
