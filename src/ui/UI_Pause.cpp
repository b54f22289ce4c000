#include "ui/UI_Pause.h"

#include "balls/RoundSaving.h"
#include "board/GameDefine.h"
#include "board/GridManager.h"
#include "board/PlayedChallenge.h"
#include "board/Round.h"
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
void StoreMusic(bool on) {
    GameSave::Instance().SetMusicOn(on);
    PreferenceStore::Save();
    if (auto* sound = SoundManager::Instance()) sound->SetBgmVolume(on);
}
void StoreSound(bool on) {
    GameSave::Instance().SetSoundEffectsOn(on);
    PreferenceStore::Save();
    if (auto* sound = SoundManager::Instance()) sound->SetSoundVolume(on);
}
void StoreVibration(bool on) {
    GameSave::Instance().SetVibrationOn(on);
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
    RegisterMessage("RewardGold", [this](const std::string& flag) { RewardGold(flag); });
    RegisterMessage("VideoPass", [this](const std::string&) { VideoPass(); });

    GameSave& save = GameSave::Instance();
    BindSwitch("BG/MusicBg", save.MusicOn(), &StoreMusic);
    BindSwitch("BG/SoundBg", save.SoundEffectsOn(), &StoreSound);
    BindSwitch("BG/ZhenDongBg", save.VibrationOn(), &StoreVibration);
    ShowRestartHint(false);
}

void UI_Pause::OnEnable() {
    // The round has no score to beat yet: its code names the mode and the seed alone.
    if (auto* code = FindComponent<engine::Text>("BG/Code"))
        code->SetTextKey("challenge.code", {{"code", PlayedChallenge::RoundCode()}});
}

engine::Toggle* UI_Pause::BindSwitch(const std::string& path, bool on, void (*store)(bool)) {
    auto* toggle = FindComponent<engine::Toggle>(path);
    if (!toggle) return nullptr;
    toggle->SetIsOnWithoutNotify(on);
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
    GameSave::Instance().SetReliveState(static_cast<int32_t>(GameDefine::model) - 1, 0);
    // Cleared with the special mode's steps and the level: the restart is a round never played.
    Round::Instance().ClearSavedRound();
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

void UI_Pause::RewardGold(const std::string& flag) {
    if (!FreeGold::PayRewardFlag(flag)) return;
    RefreshHudGold();
    Continue();
}

void UI_Pause::VideoPass() { engine::Log::Info("reward video skipped"); }
