#include "app/StateDump.h"

#include <algorithm>
#include <cmath>

#include "app/AboutDump.h"
#include "app/ChallengeDump.h"
#include "app/CurrentRound.h"
#include "app/FarmDump.h"
#include "app/LeaderboardDump.h"
#include "app/ServicesDump.h"
#include "app/ShopDump.h"
#include "app/SpecialDump.h"
#include "balls/BallManager.h"
#include "balls/PropHooks.h"
#include "balls/RoundValue.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "engine/backend/sdl/CanvasView.h"
#include "flow/ApplicationMain.h"
#include "flow/GameStateMachine.h"
#include "meta/SignInRecord.h"
#include "persist/GameSave.h"
#include "persist/LanguagePreference.h"
#include "platform/HostDialog.h"
#include "platform/MacGetParam.h"
#include "ui/FailToast.h"
#include "ui/FreeGold.h"
#include "ui/GoldCollect.h"
#include "ui/KeyboardPlay.h"
#include "ui/UIManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_QuitConfirm.h"

namespace {
nlohmann::json StateName(const StateMachines::IState* state) {
    return state ? nlohmann::json(std::string(state->Name())) : nlohmann::json(nullptr);
}

// The cell of the ball the player has picked up, while one is.
nlohmann::json SelectedJson() {
    const auto* balls = BallManager::Instance();
    const auto* board = GridManager::Instance();
    if (!balls || !board || !board->selection().ball() || !board->selection().cell()) return nullptr;
    return nlohmann::json::array({board->selection().cell()->x, board->selection().cell()->y});
}

// The board, rows top to bottom, each from left to right: colours (-1 for an empty cell)
// and kinds in the same shape; null while there is no board.
nlohmann::json BoardJson(const RoundState& round) {
    if (round.size == 0) return nullptr;
    nlohmann::json colours = nlohmann::json::array(), kinds = nlohmann::json::array();
    for (int y = 0; y < round.size; ++y) {
        nlohmann::json colourRow = nlohmann::json::array(), kindRow = nlohmann::json::array();
        for (int x = 0; x < round.size; ++x) {
            const std::optional<RoundBall>& ball = round.At(x, y);
            colourRow.push_back(ball ? ball->colour : -1);
            kindRow.push_back(ball ? static_cast<int>(ball->kind) : -1);
        }
        colours.push_back(colourRow);
        kinds.push_back(kindRow);
    }
    return {{"size", round.size}, {"colour", colours}, {"kind", kinds}};
}

// How the player's saves go now: "ok"; "failing", the last save failed and its changes wait
// in memory; "memory", the data folder refused writes from the start.
const char* SavingName(engine::Saving saving) {
    switch (saving) {
        case engine::Saving::Failing:
            return "failing";
        case engine::Saving::MemoryOnly:
            return "memory";
        case engine::Saving::Saved:
            break;
    }
    return "ok";
}

nlohmann::json PreviewJson(const RoundState& round) {
    nlohmann::json preview = nlohmann::json::array();
    for (const RoundBall& waiting : round.preview)
        preview.push_back({{"colour", waiting.colour}, {"kind", static_cast<int>(waiting.kind)}});
    return preview;
}

// A node's rectangle in window pixels, [left, top, width, height]: its corners through the
// node's world transform, then where the letterboxed canvas sits in the window.
nlohmann::json PixelRect(const engine::Node& node, const engine::sdl::CanvasView& view) {
    const engine::Affine world = node.WorldMatrix();
    const engine::Vec2 half = node.size() * 0.5f;
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (engine::Vec2 corner : {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, -half.y},
                                engine::Vec2{-half.x, half.y}, engine::Vec2{half.x, half.y}}) {
        const engine::Vec2 pixel = view.ToPixel(world.Apply(corner));
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
        top = std::min(top, pixel.y);
        bottom = std::max(bottom, pixel.y);
    }
    return {std::lround(left), std::lround(top), std::lround(right - left), std::lround(bottom - top)};
}

// What a player sees under a screen or overlay: its texts, the controls a tap reaches (the
// engine's own hit test at a control's centre finds that control, so nothing covers it) and
// the rectangles of both in window pixels.
struct VisibleControls {
    engine::Scene& scene;
    engine::sdl::CanvasView view;
    nlohmann::json texts = nlohmann::json::object();
    nlohmann::json buttons = nlohmann::json::array();
    nlohmann::json rects = nlohmann::json::object();

    explicit VisibleControls(engine::Scene& scene)
        : scene(scene),
          view(engine::sdl::CanvasView::Fit(scene.canvasSize(), engine::Screen::width, engine::Screen::height)) {}

    void Collect(engine::Node& top, const engine::Node* base) {
        top.VisitActive([&](engine::Node& node) {
            bool shown = false;
            if (auto* text = node.GetComponent<engine::Text>(); text && text->enabled()) {
                texts[node.PathFrom(base)] = text->text();
                shown = true;
            }
            if (auto* control = node.GetComponent<engine::Clickable>(); control && Reachable(node, *control)) {
                buttons.push_back(node.PathFrom(base));
                shown = true;
            }
            if (shown) rects[node.PathFrom(base)] = PixelRect(node, view);
        });
    }

    bool Reachable(engine::Node& node, engine::Clickable& control) const {
        if (!control.enabled() || !control.interactable) return false;
        const engine::Vec3 centre = node.WorldPosition();
        return scene.ClickTargetAt({centre.x, centre.y}) == &control;
    }
};

}  // namespace

nlohmann::json DumpState(engine::Scene& scene) {
    nlohmann::json dump;
    nlohmann::json screens = nlohmann::json::array();
    VisibleControls visible(scene);
    auto* manager = UIManager::Instance();
    for (engine::Node* screen : manager ? manager->OpenScreensInDrawingOrder() : std::vector<engine::Node*>{}) {
        screens.push_back(screen->name());
        visible.Collect(*screen, screen->parent());
    }
    // The failure toast is no screen, but its text is on screen like any other.
    for (const char* canvasName : {"Canvas", "Canvas1"})
        if (engine::Node* canvas = scene.root()->FindChild(canvasName))
            for (size_t i = 0; i < canvas->childCount(); ++i)
                if (engine::Node* notice = canvas->child(i);
                    notice->GetComponent<FailToast>() && notice->activeInHierarchy())
                    visible.Collect(*notice, canvas);
    // The host's own overlays (the desktop's video) are listed like screens.
    std::vector<std::string> overlays{"HostVideo"};
    overlays.insert(overlays.end(), std::begin(kHostPageNames), std::end(kHostPageNames));
    for (const std::string& name : overlays)
        if (engine::Node* overlay = scene.root()->FindChild(name); overlay && overlay->activeInHierarchy()) {
            screens.push_back(overlay->name());
            visible.Collect(*overlay, scene.root());
        }
    dump["screens"] = screens;

    dump["app_state"] = StateName(current_round::AppState());
    auto* game = current_round::Game();
    auto* round = game ? game->round() : nullptr;
    dump["state"] = StateName(current_round::FlowState());
    dump["mode"] = game ? nlohmann::json(GameModelName(game->model())) : nlohmann::json(nullptr);

    GameSave& save = GameSave::Instance();
    dump["gold"] = save.Gold();
    dump["high_score"] = save.SaveHighScoreKey.empty() ? nlohmann::json(nullptr) : nlohmann::json(save.HighScore());
    // The round as the save keeps it and undo compares it: one value, read once.
    const std::optional<RoundState> value = round ? std::optional(ReadRound()) : std::nullopt;
    const auto inRound = [&value](auto field) { return value ? nlohmann::json(field(*value)) : nlohmann::json(); };
    dump["score"] = inRound([](const RoundState& r) { return r.score; });
    dump["level"] = inRound([](const RoundState& r) { return r.level; });
    dump["level_balls"] = inRound([](const RoundState& r) { return r.levelBalls; });
    dump["level_need"] = inRound([](const RoundState& r) { return GameLevel::UpgradeBallCountAt(r.level); });
    dump["board"] = value ? BoardJson(*value) : nlohmann::json(nullptr);
    dump["selected"] = round ? SelectedJson() : nlohmann::json(nullptr);
    dump["preview"] = value ? PreviewJson(*value) : nlohmann::json(nullptr);
    dump["freeze"] = inRound([](const RoundState& r) { return r.freezeSteps; });
    dump["combo"] = inRound([](const RoundState& r) { return r.combo; });
    dump["lost"] = inRound([](const RoundState& r) { return r.lost; });
    // The counts as the prop bar offers them; none without a bar.
    dump["props"] = value && PropHooks::Exists() ? nlohmann::json(value->tempProps) : nlohmann::json(nullptr);
    dump["relive"] =
        game ? nlohmann::json(save.ReliveState(static_cast<int32_t>(game->model()) - 1)) : nlohmann::json(nullptr);
    const SignInCycle::Today signIn = SignInCycle::Look(SignInRecord::Load(), engine::Clock::Now());
    dump["sign_in"] = {{"slot", signIn.slot}, {"signed_today", signIn.signedToday}};
    dump["leaderboard"] = LeaderboardDump();
    dump["skins"] = SkinsDump();
    dump["shop"] = ShopDump();
    dump["special"] = SpecialDump(value ? &*value : nullptr);
    dump["challenge"] = ChallengeDump(round != nullptr, current_round::In<StateMachines::Game::State_GameOver>());
    dump["farm"] = FarmDump();
    dump["farm_level"] = save.ManorLevel();
    dump["farm_exp"] = save.ManorExp();
    dump["farm_seeds"] = save.mySeeds;
    AddServicesDump(dump);
    dump["about"] = AboutDump();
    dump["free_gold_wait"] = FreeGold::SecondsLeft();
    dump["score_shown"] =
        UI_Game::Instance() ? nlohmann::json(UI_Game::Instance()->ShownScore()) : nlohmann::json(nullptr);
    dump["remote_params"] = MacGetParam::DumpState();
    dump["saving"] = SavingName(engine::PreferenceStore::SavingNow());
    dump["texts"] = visible.texts;
    dump["buttons"] = visible.buttons;
    dump["rects"] = visible.rects;
    dump["coins_in_flight"] = CoinsInFlight();
    const KeyboardPlay* keyboard = KeyboardPlay::Instance();
    const auto cursor = keyboard ? keyboard->Cursor() : std::nullopt;
    dump["cursor"] = cursor ? nlohmann::json::array({cursor->first, cursor->second}) : nlohmann::json(nullptr);
    const auto focus = keyboard ? keyboard->Focus() : std::nullopt;
    dump["focus"] = focus ? nlohmann::json(*focus) : nlohmann::json(nullptr);
    const auto quit = UI_QuitConfirm::Open();
    dump["quit_dialog"] =
        quit ? nlohmann::json{{"question", quit->question}, {"confirm", quit->confirm}, {"cancel", quit->cancel}}
             : nlohmann::json(nullptr);
    dump["language"] = engine::TextTable::Language();
    dump["language_choice"] = LanguagePreference::Choice();
    return dump;
}
