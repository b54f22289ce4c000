/*
 * Forwards each source's calls to one shared output device, which is a silent recorder until
 * Install replaces it. SetClip resolves a path to a file, Play starts that file on the source's
 * channel and, if it is audible, logs it in a list shared by all sources.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Device() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<RecordingAudioDevice>();
    return device;
}
constexpr size_t kHeardLimit = 4096;
}  // namespace

AudioDevice& AudioDevice::Current() { return *Device(); }
void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    if (device) Device() = std::move(device);
}

void RecordingAudioDevice::Play(int, const std::string&, float, bool) {}

std::vector<HeardSound>& AudioSource::Heard() {
    static std::vector<HeardSound> heard;
    return heard;
}

int AudioSource::Channel() {
    // Opened on first use and kept from then on, even across a later Install, since channel
    // numbers belong to the device that gave them out.
    if (channel_ < 0) channel_ = AudioDevice::Current().OpenChannel();
    return channel_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::Current().SetVolume(Channel(), volume_);
}

void AudioSource::SetClip(const std::string& path) {
    clip_ = path;
    auto file = Resources::ClipFile(path);
    file_ = file ? *file : std::string();
}

void AudioSource::Play() {
    if (file_.empty()) return;  // a missing clip plays nothing
    AudioDevice::Current().Play(Channel(), file_, volume_, loop);
    if (volume_ > 0) {
        auto& heard = Heard();
        // Dropping the older 2048 entries in one go bounds the list without shifting it on every
        // further sound.
        if (heard.size() >= kHeardLimit) heard.erase(heard.begin(), heard.begin() + kHeardLimit / 2);
        heard.push_back({clip_, volume_});
    }
}

void AudioSource::Stop() { AudioDevice::Current().Stop(Channel()); }

void AudioSource::Configure(const nlohmann::json& fields) {
    // Sets the field directly, so loading opens no channel; Play passes the volume on.
    volume_ = std::clamp(fields.value("volume", 1.0f), 0.0f, 1.0f);
    loop = fields.value("loop", false);
}

}  // namespace engine
