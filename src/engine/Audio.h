#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Plays clips on numbered channels. The headless device only keeps a record of what it
// was asked to play; the SDL device plays through SDL2_mixer.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int OpenChannel() = 0;
    // file is a clip file found by Resources; volume 0..1.
    virtual void Play(int channel, const std::string& file, float volume, bool loop) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;

    static AudioDevice& Current();
    static void Install(std::unique_ptr<AudioDevice> device);
};

// What a player heard: one entry per clip started with a volume above zero.
struct HeardSound {
    std::string clip;  // resource path, "Sound/bgm/lobby_bgm"
    float volume;
};

class RecordingAudioDevice : public AudioDevice {
public:
    int OpenChannel() override { return channels_++; }
    void Play(int channel, const std::string& file, float volume, bool loop) override;
    void SetVolume(int /*channel*/, float /*volume*/) override {}
    void Stop(int /*channel*/) override {}
    int channels() const { return channels_; }

private:
    int channels_ = 0;
};

// A sound source on a node: a clip by resource path, a volume, play from the start.
class AudioSource : public Component {
public:
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop = false;
    const std::string& clip() const { return clip_; }
    // Looks the clip up now; a missing clip leaves the source silent.
    void SetClip(const std::string& path);
    void Play();
    void Stop();
    void Configure(const nlohmann::json& fields) override;

    // Every clip started with a volume above zero since the last clear (tests and scripts).
    static std::vector<HeardSound>& Heard();

private:
    int Channel();
    int channel_ = -1;
    float volume_ = 1;
    std::string clip_;
    std::string file_;
};

}  // namespace engine
