#include "ui/SoundManager.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/System.h"
#include "persist/GameSave.h"

SoundManager* SoundManager::Instance() { return engine::Registered<SoundManager>::Get(); }

void PlayButtonSound(const std::string& name) {
    if (auto* sound = SoundManager::Instance()) sound->PlayBtnSound(name);
}

void SoundManager::Awake() {
    engine::Registered<SoundManager>::Offer(this);
    auto channel = [this](const char* name) -> engine::AudioSource* {
        engine::Node* child = node()->FindChild(name);
        engine::AudioSource* source = child ? child->GetComponent<engine::AudioSource>() : nullptr;
        if (!source) engine::Log::Error(std::string("sound channel ") + name + " is missing");
        return source;
    };
    bgmAudio = channel("BgmAudio");
    buttonAudio = channel("ButtonAudio");
    ballAudio = channel("BallAudio");
    specialBallAudio = channel("SpecialBallAudio");
    gameAudio = channel("GameAudio");
    propAudio = channel("PropAudio");
    if (bgmAudio) bgmAudio->loop = true;

    GameSave& save = GameSave::Instance();
    SetSoundVolume(save.SoundEffectsOn());
    if (!save.MusicOn()) {
        SetBgmVolume(false);
    } else {
        SetBgmVolume(true);
        PlayBGMSound("lobby_bgm");
    }
}

void SoundManager::OnDestroy() { engine::Registered<SoundManager>::Withdraw(this); }

void SoundManager::PlayBGMSound(const std::string& strPath) {
    if (!bgmAudio) return;
    if (!strPath.empty()) {
        const std::string path = "Sound/bgm/" + strPath;
        if (path == strNowBgm_) return;  // the track keeps playing
        strNowBgm_ = path;
        bgmAudio->SetClip(path);
    }
    if (bgmAudio->volume() > 0) bgmAudio->Play();
}

void SoundManager::PlayOn(engine::AudioSource* channel, const std::string& folder, const std::string& strPath,
                          bool gated) {
    if (!channel || !gated) return;
    channel->SetClip(folder + strPath);
    channel->Play();
}

// The button channel's volume gates the ball, game and prop sounds too.
void SoundManager::PlayBtnSound(const std::string& strPath) {
    PlayOn(buttonAudio, "Sound/button_effect/", strPath, buttonAudio && buttonAudio->volume() > 0);
}
void SoundManager::PlayBallSound(const std::string& strPath) {
    PlayOn(ballAudio, "Sound/ball_effect/", strPath, buttonAudio && buttonAudio->volume() > 0);
}
void SoundManager::PlayGameSound(const std::string& strPath) {
    PlayOn(gameAudio, "Sound/game_effect/", strPath, buttonAudio && buttonAudio->volume() > 0);
}
void SoundManager::PlayPropSound(const std::string& strPath) {
    PlayOn(propAudio, "Sound/prop_effect/", strPath, buttonAudio && buttonAudio->volume() > 0);
}
void SoundManager::PlaySpecialBallSound(const std::string& strPath) {
    PlayOn(specialBallAudio, "Sound/ball_effect/", strPath, specialBallAudio && specialBallAudio->volume() > 0);
}

void SoundManager::SetBgmVolume(bool bCanPlay) {
    if (!bgmAudio) return;
    if (!bCanPlay) {
        bgmAudio->SetVolume(0);
        return;
    }
    bgmAudio->SetVolume(kMusicVolume);
    PlayBGMSound("");
}

void SoundManager::SetSoundVolume(bool bCanPlay) {
    const float volume = bCanPlay ? kEffectVolume : 0.0f;
    for (auto* channel : {buttonAudio, ballAudio, specialBallAudio, gameAudio, propAudio})
        if (channel) channel->SetVolume(volume);
}

void SoundManager::PlayVibration() {
    if (!GameSave::Instance().VibrationOn()) return;
    const bool motor = engine::System::Current().Vibrate(kVibrationMilliseconds);
    if (!motor && buzzes_ == 0)
        engine::Log::Info("vibrate (no vibration motor on this device; further buzzes go unlogged)");
    ++buzzes_;
}
