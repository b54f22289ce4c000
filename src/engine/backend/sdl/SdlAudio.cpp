#include "engine/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine::sdl {
namespace {
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    open_ = subsystem_ && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open_) {
        Log::Warning(std::string("no audio device, the game stays silent: ") + SDL_GetError());
        return;
    }
    allocated_ = Mix_AllocateChannels(-1);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        chunks_.clear();  // a chunk may only go once no channel plays it
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::OpenChannel() {
    const int channel = channels_++;
    if (open_ && channel >= allocated_) {
        // Grow in steps: SDL_mixer reallocates all channels each time.
        allocated_ = Mix_AllocateChannels(std::max(channel + 1, allocated_ * 2));
    }
    return channel;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second.get();
    ChunkPtr chunk(Mix_LoadWAV(file.c_str()));
    if (!chunk) Log::Warning("cannot load sound " + file + ": " + Mix_GetError());
    Mix_Chunk* raw = chunk.get();
    chunks_.emplace(file, std::move(chunk));
    return raw;
}

void SdlAudio::Play(int channel, const std::string& file, float volume, bool loop) {
    if (!Playable(channel)) return;
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return;
    Mix_Volume(channel, MixerVolume(volume));
    // Playing on a busy channel cuts off what played there and starts from the beginning.
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (Playable(channel)) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudio::Stop(int channel) {
    if (Playable(channel)) Mix_HaltChannel(channel);
}

}  // namespace engine::sdl
