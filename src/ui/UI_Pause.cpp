#include "ui/UI_Pause.h"

#include <charconv>

#include "balls/RoundSaving.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/GridManager.h"
#include "board/PlayedChallenge.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "ui/CloseDialog.h"
#include "ui/FreeGold.h"
#include "ui/PlayerShare.h"
#include "ui/SoundManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Setting.h"

namespace {
// Stored switches hold 1 for off and 0 for on.
void StoreMusic(bool on) {
    GameSave::Instance().SetISBGMMusic(on ? 0 : 1);
    PreferenceStore::Save();
    if (auto* sound = SoundManager::Instance()) sound->SetBgmVolume(on);
}
void StoreSound(bool on) {
    GameSave::Instance().SetISEffSound(on ? 0 : 1);
    PreferenceStore::Save();
    if (auto* sound = SoundManager::Instance()) sound->SetSoundVolume(on);
}
void StoreVibration(bool on) {
    GameSave::Instance().SetISVibration(on ? 0 : 1);
    PreferenceStore::Save();
}

void RefreshHudGold() {
    if (auto* hud = UI_Game::Instance()) hud->SetGold(GameSave::Instance().Gold());
}

// Fires a callback at most once: the slot is emptied before the call.
void FireOnce(GameEvent<>& slot) {
    GameEvent<> call = std::move(slot);
    slot = {};
    call.Invoke();
}
}  // namespace

void UI_Pause::Awake() {
    saveBtnText = FindComponent<engine::Text>("BG/SaveBtn/Text");
    restartHint = FindNode("BG/RestartHintBg");
    restartBackdrop = FindNode("BG/btn_cancle_restart");
    BindButton("BG/ContinueBtn", [this] { Continue(); });
    BindButton("BG/RestartBtn", [this] { Restart(); });
    BindButton("BG/SaveBtn", [this] { SaveAndExit(); });
    BindButton("BG/GoldBtn", [this] { FreeGold(); });
    BindButton("BG/ShareBtn", [this] { PlayerShare::ToFriends(*this); });
    // The panel and its dimming would hide the board the player wants to show.
    BindButton("BG/ScreenshotBtn", [this] { PlayerShare::Screenshot(*this, {FindNode("Mask"), FindNode("BG")}); });
    BindButton("BG/RestartHintBg/btn_make_sure", [this] { ConfirmRestart(); });
    BindButton("BG/RestartHintBg/btn_make_cancle", [this] { CancelRestart(); });
    BindButton("BG/btn_cancle_restart", [this] { CancelRestart(); });
    RegisterMessage("RewardGold", [this](const std::string& flag) {
        int value = 0;
        auto [end, error] = std::from_chars(flag.data(), flag.data() + flag.size(), value);
        if (error != std::errc() || end != flag.data() + flag.size()) {
            engine::Log::Warning("RewardGold: flag \"" + flag + "\" is no number; taking it as 0");
            value = 0;
        }
        RewardGold(value);
    });
    RegisterMessage("VideoPass", [this](const std::string&) { VideoPass(); });

    GameSave& save = GameSave::Instance();
    BindSwitch("BG/MusicBg", save.ISBGMMusic(), &StoreMusic);
    BindSwitch("BG/SoundBg", save.ISEffSound(), &StoreSound);
    BindSwitch("BG/ZhenDongBg", save.ISVibration(), &StoreVibration);
    ShowRestartHint(false);
}

void UI_Pause::OnEnable() {
    // The round has no score to beat yet: its code names the mode and the seed alone.
    if (auto* code = FindComponent<engine::Text>("BG/Code"))
        code->SetTextKey("challenge.code", {{"code", PlayedChallenge::RoundCode()}});
}

engine::Toggle* UI_Pause::BindSwitch(const std::string& path, int stored, void (*store)(bool)) {
    auto* toggle = FindComponent<engine::Toggle>(path);
    if (!toggle) return nullptr;
    toggle->SetIsOnWithoutNotify(stored == 0);
    UI_Setting::SetToggle(toggle);
    toggle->AddListener([toggle, store](bool on) {
        UI_Setting::SetToggle(toggle);
        store(on);
    });
    return toggle;
}

void UI_Pause::SetInfo() {
    if (saveBtnText) saveBtnText->SetText(engine::TextTable::Get("pause.save_and_exit"));
}

void UI_Pause::SetEvent(GameEvent<> restart, GameEvent<> goLobby, GameEvent<> closeUI) {
    onRestart = std::move(restart);
    onGoLobby = std::move(goLobby);
    onCloseGame = std::move(closeUI);
}

void UI_Pause::MoveUnder(const char* canvas) {
    engine::Scene* scene = engine::Scene::Current();
    engine::Node* target = scene ? scene->root()->FindChild(canvas) : nullptr;
    if (target && node()->parent() != target) node()->SetParent(target);
}

void UI_Pause::CloseSelf() { CloseDialog(*this, "UI_Pause"); }

void UI_Pause::ShowRestartHint(bool shown) {
    if (restartHint) restartHint->SetActive(shown);
    if (restartBackdrop) restartBackdrop->SetActive(shown);
}

void UI_Pause::Continue() {
    PlayButtonSound("btn_close");
    MoveUnder("Canvas");
    CloseSelf();
}

void UI_Pause::Restart() {
    PlayButtonSound("normal_btn");
    ShowRestartHint(true);
}

void UI_Pause::CancelRestart() {
    PlayButtonSound("btn_close");
    ShowRestartHint(false);
}

void UI_Pause::ConfirmRestart() {
    PlayButtonSound("btn_close");
    ShowRestartHint(false);
    if (!onRestart) return;
    const GameModel model = GameDefine::model;
    GameSave& save = GameSave::Instance();
    if (model == GameModel::Special) {
        PreferenceStore::SetInt(save.SaveStepKey, 0);
        PreferenceStore::SetInt(save.SaveLastSpecialStepKey, 0);
        GameDefine::SetGameStepNumber(0);
        GameDefine::SetLastStepNumber(0);
    }
    save.g_bIsRelive(static_cast<int32_t>(model) - 1, 0);
    GameDefine::ClearSavedRound();
    GameDefine::obstacleCount = model == GameModel::Special ? 3 : GameLevel::Instance().GetObstacleCount();
    MoveUnder("Canvas");
    FireOnce(onRestart);
    CloseSelf();
}

void UI_Pause::SaveAndExit() {
    PlayButtonSound("normal_btn");
    MoveUnder("Canvas");
    SaveRound();
    if (!onGoLobby) {
        // Closing the display without leaving the round would strand the player.
        engine::Log::Warning("UI_Pause: no way back to the lobby; the round stays");
        return;
    }
    // Both callbacks may end the round and close screens; hold on to them first.
    GameEvent<> close = std::move(onCloseGame);
    onCloseGame = {};
    FireOnce(onGoLobby);
    if (IsAlive()) CloseSelf();
    close.Invoke();
}

void UI_Pause::FreeGold() {
    PlayButtonSound("normal_btn");
    FreeGold::Request(*this, &RefreshHudGold);
}

void UI_Pause::RewardGold(int flag) {
    if (flag == 0) {
        engine::Log::Info("reward video not watched to the end; no gold");
        return;
    }
    GameSave& save = GameSave::Instance();
    save.AddGold(FreeGold::kAmount);
    RefreshHudGold();
    Continue();
}

void UI_Pause::VideoPass() { engine::Log::Info("reward video skipped"); }
