#include "ui/UI_LoadTips.h"

#include "board/GameDefine.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "persist/SavedRound.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"

namespace {
// How the continue button looks while it cannot be pressed.
constexpr float kOffAlpha = 0.4f;
}  // namespace

void UI_LoadTips::Awake() {
    BindButton("BG/NewGame", [this] { NewGame(); });
    BindButton("BG/SaveGame", [this] { SaveGame(); });
    BindButton("BG/CloseBtn", [this] { Close(); });
}

void UI_LoadTips::SetInfo(GameEvent<bool, GameModel> gameStart, GameModel gameModel) {
    onGameStart = std::move(gameStart);
    model = gameModel;
    OfferContinue(SavedRound::ReadBoard(GameDefine::mapRowCount).has_value());
}

void UI_LoadTips::OfferContinue(bool offered) {
    canContinue = offered;
    if (auto* question = FindComponent<engine::Text>("BG/Text"))
        question->SetText(engine::TextTable::Get(offered ? "loadtips.question" : "loadtips.unreadable"));
    if (auto* button = FindComponent<engine::Button>("BG/SaveGame")) button->interactable = offered;
    if (auto* look = FindComponent<engine::Image>("BG/SaveGame")) look->SetAlpha(offered ? 1.0f : kOffAlpha);
}

void UI_LoadTips::Start(bool isLoad, GameModel mode) {
    GameEvent<bool, GameModel> start = std::move(onGameStart);
    onGameStart = {};
    start.Invoke(isLoad, mode);
}

void UI_LoadTips::NewGame() {
    PlayButtonSound("normal_btn");
    GameSave& save = GameSave::Instance();
    save.SetReliveState(static_cast<int32_t>(model) - 1, 0);
    Round::Instance().ClearSavedRound();
    Start(false, model);
    Close();
}

void UI_LoadTips::SaveGame() {
    if (!canContinue) {
        engine::Log::Warning("UI_LoadTips: the saved round cannot be continued; only a new round is offered");
        return;
    }
    PlayButtonSound("normal_btn");
    Start(true, GameDefine::model);
    Close();
}

void UI_LoadTips::Close() {
    if (!IsAlive()) return;
    PlayButtonSound("btn_close");
    CloseDialog(*this, "UI_LoadTips");
}
