#include "soundgen/clips.hpp"

#include "soundgen/effects.hpp"
#include "soundgen/resample.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <system_error>

namespace soundgen {

namespace {

const std::array<Clip, 26> kClips = {{
    {"Sound/bgm/lobby_bgm.wav", renderLobbyLoop, -4.0, lobbyTiming()},
    {"Sound/bgm/game_bgm.wav", renderGameLoop, -4.0, gameTiming()},
    {"Sound/button_effect/normal_btn.wav", renderButtonClick, -8.0, std::nullopt},
    {"Sound/button_effect/normal_btn.mp3.wav", renderLoginButtonClick, -8.0, std::nullopt},
    {"Sound/button_effect/btn_close.wav", renderCloseBlip, -8.0, std::nullopt},
    {"Sound/ball_effect/ball_destory.wav", renderLineChime, -4.0, std::nullopt},
    {"Sound/ball_effect/ball_destory_9.wav", renderBigLineChime, -3.0, std::nullopt},
    {"Sound/ball_effect/lighting_ball.wav", renderLightningZap, -4.0, std::nullopt},
    {"Sound/ball_effect/bomb_ball.wav", renderBombBoom, -3.0, std::nullopt},
    {"Sound/ball_effect/gold_ball.wav", renderGoldBallCoins, -5.0, std::nullopt},
    {"Sound/game_effect/can_not_go_on.wav", renderCannotGoOn, -5.0, std::nullopt},
    {"Sound/game_effect/pop_level_up.wav", renderLevelUpFanfare, -3.0, std::nullopt},
    {"Sound/prop_effect/prop_chuizi.wav", renderHammerKnock, -4.0, std::nullopt},
    {"Sound/prop_effect/prop_move_ball.wav", renderMoveWhoosh, -6.0, std::nullopt},
    {"Sound/prop_effect/prop_move_back.wav", renderMoveBackRewind, -6.0, std::nullopt},
    {"Sound/game_effect/coin.wav", renderCoinReceived, -5.0, std::nullopt},
    {"Sound/ball_effect/score_ball.wav", renderScoreBallSparkle, -5.0, std::nullopt},
    {"Sound/ball_effect/freeze_ball.wav", renderFreezeBallShimmer, -6.0, std::nullopt},
    {"Sound/ball_effect/destroy_ball.wav", renderDestroyBallSweep, -3.0, std::nullopt},
    {"Sound/ball_effect/armour_ball.wav", renderArmourBallClank, -5.0, std::nullopt},
    {"Sound/ball_effect/devil_ball.wav", renderDevilBallCackle, -5.0, std::nullopt},
    {"Sound/ball_effect/discolor_ball.wav", renderDiscolorBallSweep, -6.0, std::nullopt},
    {"Sound/ball_effect/jump_ball.wav", renderJumpBallBoing, -6.0, std::nullopt},
    {"Sound/ball_effect/frost_ball.wav", renderFrostBallCrackle, -6.0, std::nullopt},
    {"Sound/ball_effect/cobweb_ball.wav", renderCobwebBallStretch, -6.0, std::nullopt},
    {"Sound/ball_effect/split_ball.wav", renderSplitBallPop, -6.0, std::nullopt},
}};

}  // namespace

std::span<const Clip> clipCatalog() { return kClips; }

Audio renderClip(const Clip& clip) {
    Audio audio;
    audio.sampleRate = kSampleRate;
    audio.channels = 1;
    audio.samples = clip.render();
    normalizePeak(audio.samples, dbToGain(clip.peakDb));
    return audio;
}

std::vector<std::filesystem::path> writeAllClips(const std::filesystem::path& outDir, int musicRate) {
    if (musicRate != kSampleRate && musicRate != kSampleRate / 2) {
        throw std::invalid_argument("the music is written at " + std::to_string(kSampleRate) + " or " +
                                    std::to_string(kSampleRate / 2) + " Hz, not " + std::to_string(musicRate));
    }
    if (outDir.empty()) {
        throw std::runtime_error("no output folder given");
    }
    std::error_code ec;
    if (std::filesystem::exists(outDir, ec) && !std::filesystem::is_directory(outDir, ec)) {
        throw std::runtime_error("output path " + outDir.string() + " exists and is not a folder");
    }
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        throw std::runtime_error("cannot create output folder " + outDir.string() + ": " + ec.message());
    }

    std::vector<std::filesystem::path> written;
    written.reserve(kClips.size());
    for (const Clip& clip : kClips) {
        const std::filesystem::path target = outDir / std::filesystem::path(clip.path);
        const bool halve = clip.loop.has_value() && musicRate != kSampleRate;
        writeWavFile(target, halve ? halveRate(renderClip(clip), true) : renderClip(clip));
        written.push_back(target);
    }
    return written;
}

}  // namespace soundgen
