#include "engine/backend/web/WebAudio.h"

#include <emscripten.h>

namespace engine::web {
namespace {
// clang-format off
EM_JS(void, js_audio_play, (int channel, const char* file, float volume, int loop), {
    Module.lineupAudio.play(channel, UTF8ToString(file), volume, loop !== 0);
});
EM_JS(void, js_audio_volume, (int channel, float volume), { Module.lineupAudio.setVolume(channel, volume); });
EM_JS(void, js_audio_stop, (int channel), { Module.lineupAudio.stop(channel); });
// clang-format on
}  // namespace

void WebAudio::Play(int channel, const std::string& file, float volume, bool loop) {
    js_audio_play(channel, file.c_str(), volume, loop ? 1 : 0);
}

void WebAudio::SetVolume(int channel, float volume) { js_audio_volume(channel, volume); }

void WebAudio::Stop(int channel) { js_audio_stop(channel); }

}  // namespace engine::web
