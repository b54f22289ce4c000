#pragma once
#include <map>
#include <string>

#include "engine/Audio.h"
#include "engine/backend/sdl/SdlHandles.h"

namespace engine::sdl {

// Plays clips on SDL2_mixer channels, one mixer channel per engine channel. Without an
// audio device it stays silent and keeps answering, so the game runs the same.
class SdlAudio : public AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return open_; }

    int OpenChannel() override;
    void Play(int channel, const std::string& file, float volume, bool loop) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;

private:
    Mix_Chunk* Chunk(const std::string& file);
    bool Playable(int channel) const { return open_ && channel >= 0 && channel < allocated_; }

    bool subsystem_ = false, open_ = false;
    int channels_ = 0;                                     // handed out
    int allocated_ = 0;                                    // mixer channels that exist
    std::map<std::string, ChunkPtr, std::less<>> chunks_;  // null: the file would not load
};

}  // namespace engine::sdl
