#include "app/GameLinks.h"

#include <string>

#include "balls/BoardBallOps.h"
#include "balls/SpecialEffects.h"
#include "balls/SpecialFx.h"
#include "board/BoardSounds.h"
#include "engine/TextTable.h"
#include "platform/MiniGameADSDK.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

void ConnectGameLayers() {
    BoardBalls() = DefaultBoardBalls();
    // Through the sound manager of the moment: none open, no sound.
    BoardSounds::lineRemoved = GameEvent<std::string>([](const std::string& clip) {
        if (auto* sound = SoundManager::Instance()) sound->PlayBallSound(clip);
    });
    BoardSounds::ballTakenAway = GameEvent<>([] {
        if (auto* sound = SoundManager::Instance()) sound->PlayVibration();
    });
    SpecialEffects::ConnectSpecialEffects();
    SpecialFx::effectSound = GameEvent<std::string>([](const std::string& clip) {
        if (auto* sound = SoundManager::Instance()) sound->PlaySpecialBallSound(clip);
    });
    MiniGameADSDK::onRewardedVideoFailed = GameEvent<>([] {
        if (auto* manager = UIManager::Instance()) manager->FailMessage(engine::TextTable::Get("share.video_failed"));
    });
}
