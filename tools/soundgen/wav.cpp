#include "soundgen/wav.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace soundgen {

namespace {

void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

void putU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    putU16(out, value & 0xFFFFu);
    putU16(out, value >> 16);
}

}  // namespace

std::int16_t toPcm16(float sample) {
    if (std::isnan(sample)) {
        return 0;
    }
    const float clamped = sample > 1.0f ? 1.0f : (sample < -1.0f ? -1.0f : sample);
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<std::uint8_t> encodeWav(const Audio& audio) {
    constexpr std::uint32_t bytesPerSample = 2;
    if (audio.channels < 1 || audio.channels > 8) {
        throw std::invalid_argument("WAV: channel count must be 1..8, got " + std::to_string(audio.channels));
    }
    if (audio.sampleRate < 1 || audio.sampleRate > 768000) {
        throw std::invalid_argument("WAV: sample rate out of range: " + std::to_string(audio.sampleRate));
    }
    const auto channels = static_cast<std::uint32_t>(audio.channels);
    if (audio.samples.size() % channels != 0) {
        throw std::invalid_argument("WAV: sample count is not a whole number of frames");
    }
    constexpr std::uint64_t headerAfterRiffSize = 36;  // "WAVE" + fmt chunk (24) + data chunk header (8)
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(audio.samples.size()) * bytesPerSample;
    if (dataBytes + headerAfterRiffSize > std::numeric_limits<std::uint32_t>::max()) {
        throw std::invalid_argument("WAV: audio too long for a RIFF file");
    }

    const auto rate = static_cast<std::uint32_t>(audio.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(dataBytes + headerAfterRiffSize + 8));
    putTag(out, "RIFF");
    putU32(out, static_cast<std::uint32_t>(headerAfterRiffSize + dataBytes));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);  // fmt chunk size
    putU16(out, 1);   // PCM
    putU16(out, channels);
    putU32(out, rate);
    putU32(out, rate * channels * bytesPerSample);  // byte rate
    putU16(out, channels * bytesPerSample);         // block align
    putU16(out, 16);                                // bits per sample
    putTag(out, "data");
    putU32(out, static_cast<std::uint32_t>(dataBytes));
    for (float sample : audio.samples) {
        putU16(out, static_cast<std::uint16_t>(toPcm16(sample)));
    }
    return out;
}

void writeWavFile(const std::filesystem::path& path, const Audio& audio) {
    const std::vector<std::uint8_t> bytes = encodeWav(audio);

    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " + ec.message());
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string() + " for writing");
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace soundgen
