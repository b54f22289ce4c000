#include "ui/UI_LoadTips.h"

#include "board/GameDefine.h"
#include "persist/GameSave.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"

void UI_LoadTips::Awake() {
    BindButton("BG/NewGame", [this] { NewGame(); });
    BindButton("BG/SaveGame", [this] { SaveGame(); });
    BindButton("BG/CloseBtn", [this] { Close(); });
}

void UI_LoadTips::SetInfo(GameEvent<bool, GameModel> gameStart, GameModel gameModel) {
    onGameStart = std::move(gameStart);
    model = gameModel;
}

void UI_LoadTips::Start(bool isLoad, GameModel mode) {
    GameEvent<bool, GameModel> start = std::move(onGameStart);
    onGameStart = {};
    start.Invoke(isLoad, mode);
}

void UI_LoadTips::NewGame() {
    PlayButtonSound("normal_btn");
    GameSave& save = GameSave::Instance();
    save.g_bIsRelive(static_cast<int32_t>(model) - 1, 0);
    GameDefine::ClearSavedRound();
    Start(false, model);
    Close();
}

void UI_LoadTips::SaveGame() {
    PlayButtonSound("normal_btn");
    Start(true, GameDefine::model);
    Close();
}

void UI_LoadTips::Close() {
    if (!IsAlive()) return;
    PlayButtonSound("btn_close");
    CloseDialog(*this, "UI_LoadTips");
}
