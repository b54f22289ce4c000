#include "ui/UI_Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/BallPopEffect.h"
#include "balls/PropHooks.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "ui/BasicTween.h"
#include "ui/FreeGold.h"
#include "ui/GoldCollect.h"
#include "ui/LevelTexts.h"
#include "ui/PropBarLayout.h"
#include "ui/ScoreFloat.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Help.h"
#include "ui/UI_Pause.h"

namespace {
// The help page that explains the props.
constexpr int kPropsHelpPage = 3;
// The hammer animation stands a little above and right of the aimed cell's centre.
constexpr engine::Vec3 kHammerOffset{5, -30, 0};
// The freeze chains end this far inside the strip's corners; a link every kLinkPitch units.
constexpr float kChainInset = 22;
constexpr float kLinkPitch = 26;

const char* const kPropButtons[] = {"BallProp", "MoveProp", "RepealProp", "FrostProp", "ChangeProp", "PalletProp"};

// The board counts line removals towards the next shake only while the button rests.
void SetFreeGoldCounting(bool counting) {
    if (auto* board = GridManager::Instance()) board->startShakeTiming = counting;
}

engine::Node* MakeChild(engine::Node* parent, const char* prefab, float scale) {
    engine::Node* child = engine::Resources::Instantiate(prefab, parent);
    if (!child) {
        engine::Log::Warning(std::string("UI_Game: the resource ") + prefab + " is missing");
        return nullptr;
    }
    child->SetLocalPosition({0, 0, 0});
    child->SetLocalRotation(0);
    child->SetLocalScale({scale, scale, 1});
    child->SetActive(false);
    return child;
}
}  // namespace

UI_Game* UI_Game::Instance() { return engine::Registered<UI_Game>::Get(); }

void UI_Game::Awake() {
    engine::Registered<UI_Game>::Offer(this);

    pauseBtn = FindComponent<engine::Button>("BG/PauseBtn");
    helpBtn = FindNode("BG/HelpBtn");
    helpTween = helpBtn ? helpBtn->GetComponent<BasicTween>() : nullptr;
    goldBtn = FindNode("BG/RightTopBg/GoldBtn");
    freeGoldBtn = FindNode("BG/FreeGoldBtn");
    freeGoldTween = freeGoldBtn ? freeGoldBtn->GetComponent<BasicTween>() : nullptr;
    goldText = FindComponent<engine::Text>("BG/RightTopBg/GoldValueText");
    score = FindComponent<engine::Text>("BG/Score");
    ScoreMultiple = FindComponent<engine::Text>("BG/ScoreMultiple");
    highScore = FindComponent<engine::Text>("BG/RightTopBg/HighScoreText");
    modeLabel = FindComponent<engine::Text>("BG/ScoreLabel");
    propText = FindComponent<engine::Text>("BG/PropText");
    tipsText = FindComponent<engine::Text>("BG/TipsText");
    LevelObj = FindNode("BG/Level");
    StartLevelText = FindComponent<engine::Text>("BG/Level/StartLevel");
    ProgressText = FindComponent<engine::Text>("BG/Level/ProgressText");
    LevelProgressImage = FindComponent<engine::Image>("BG/Level/LevelProgress");
    spr_game_hint_bg = FindNode("BG/NowhereImage");
    spr_newBallBg = FindNode("BG/spr_newBallBg");
    locked_time = FindComponent<engine::Text>("BG/lock_state/locked_time");
    spr_lock = FindNode("BG/lock_state/spr_lock");
    for (int i = 0; i < 3; ++i) spr_locked_chain[i] = FindNode("BG/lock_state/spr_locked_chain_" + std::to_string(i));
    if (engine::Node* bar = FindNode("BG/Prop")) propBar_ = PropBarLayout(*bar);
    if (score) scoreHome_ = score->node()->localPosition();
    if (modeLabel) modeLabelHome_ = modeLabel->node()->localPosition();

    BindButton("BG/PauseBtn", [this] { Pause(); });
    BindButton("BG/HelpBtn", [this] { Help(); });
    BindButton("BG/RightTopBg/GoldBtn", [this] { FreeGold(); });
    BindButton("BG/FreeGoldBtn", [this] { FreeGold(); });
    BindButton("BG/Prop/spr_tempPropBg/btn_help", [this] { PropHelp(); });
    for (const char* name : kPropButtons) {
        const std::string button = name;
        BindButton("BG/Prop/" + button, [this, button] { onPropButton.Invoke(button); });
    }
    RegisterMethod("HideTipsText", [this] { HideTipsText(); });
    RegisterMessage("RewardGold", [this](const std::string& flag) { RewardGold(flag); });
    RegisterMessage("VideoPass", [this](const std::string&) { VideoPass(); });
    RegisterMessage("failMessage", [this](const std::string& text) { FailMessage(text); });

    RefreshGold();
    EffObj = MakeChild(node(), "Prefabs/hammerAction", 1.0f);
    obj_hammerAnimation = MakeChild(node(), "Animation/obj_hammerAnimation", 0.7f);
    if (goldBtn) goldBtn->SetActive(false);

    if (engine::Registered<UI_Game>::Get() == this) ListenToTheRound();
}

void UI_Game::ListenToTheRound() {
    if (auto* board = GridManager::Instance()) {
        board->freezeStepsChanged.Connect(*this, [this](int32_t steps) { SetLockState(steps); });
        board->gameOverHint.Connect(*this, [this](bool shown) { SetGameHintShow(shown); });
    }
    if (auto* balls = BallManager::Instance())
        balls->goldPaid.Connect(*this, [this](engine::Vec3 at, int gold) { FlyCoinsFrom(at, gold); });
    GameSave::Instance().onChangeGold.Connect(*this, [this](int gold) { SetGold(gold); });
}

void UI_Game::Start() { FreeGoldShakeStart(); }

void UI_Game::OnEnable() {
    if (auto* sound = SoundManager::Instance()) sound->PlayBGMSound("game_bgm");
    HideTipsText();
    HelpTipsTweenClose();
}

void UI_Game::OnDestroy() { engine::Registered<UI_Game>::Withdraw(this); }

void UI_Game::Update(float deltaTime) {
    if (countingScore_) StepScoreCount(deltaTime);
    if (!startShake) return;
    shakeTime += deltaTime;
    if (shakeTime > kShakeSeconds) {
        StopShake();
        SetFreeGoldCounting(true);
        startShake = false;
    }
}

// ---------------------------------------------------------------------------------------
// Called by the round

void UI_Game::SetInfo() {
    model = GameDefine::model;
    propBar_.LayOut();  // the bar shows the props the mode offers by now
    SetScore(0);
    if (ScoreMultiple) ScoreMultiple->node()->SetActive(model != GameModel::Special);
    if (highScore) highScore->node()->SetActive(true);
    recordAtStart_ = GameSave::Instance().HighScore();
    ShowBest();
    if (modeLabel)
        modeLabel->SetText(engine::TextTable::Format(
            "game.mode_score", {{"mode", engine::TextTable::Get(LevelTexts::ModeNameKey(model))}}));
    float stripWidth = 0;
    switch (model) {
        case GameModel::Arder9x9:
            stripWidth = 400;
            break;
        case GameModel::Classic9x9:
            stripWidth = 552;
            break;
        case GameModel::Classic7x7:
            stripWidth = 700;
            break;
        case GameModel::Special:
            if (LevelObj) LevelObj->SetActive(false);
            HeadTheRowsWithTheScore();
            [[fallthrough]];
        default:  // modes without a strip of their own keep the prefab's, and the lock fits it
            FitLockToStrip(spr_newBallBg ? spr_newBallBg->size().x : 552);
            return;
    }
    // The strip keeps the prefab's height, which leaves room for the hint under it.
    if (spr_newBallBg) spr_newBallBg->SetSize({stripWidth, spr_newBallBg->size().y});
    FitLockToStrip(stripWidth);
    if (LevelObj) LevelObj->SetActive(true);
    SetUpgradeSuccess(GameLevel::Instance().CurLevel());
    SetUpgradeProgress();
}

// A mode without levels has no level row under the top bar: the score and its label move down
// to stand in the middle of the two rows' height, beside the buttons at both sides.
void UI_Game::HeadTheRowsWithTheScore() {
    engine::Node* topRow = FindNode("BG/PauseBtn");
    if (!score || !modeLabel || !topRow || !LevelObj) return;
    const float rowsMiddle = (topRow->localPosition().y + LevelObj->localPosition().y) / 2;
    const engine::Node& number = *score->node();
    const engine::Node& label = *modeLabel->node();
    const float blockTop = modeLabelHome_.y + label.size().y / 2;
    const float blockBottom = scoreHome_.y - number.size().y / 2;
    const float dy = rowsMiddle - (blockTop + blockBottom) / 2;
    score->node()->SetLocalPosition({scoreHome_.x, scoreHome_.y + dy, scoreHome_.z});
    modeLabel->node()->SetLocalPosition({modeLabelHome_.x, modeLabelHome_.y + dy, modeLabelHome_.z});
}

void UI_Game::SetEvent(GameEvent<> restart, GameEvent<> goLobby) {
    onRestart = std::move(restart);
    onGoLobby = std::move(goLobby);
}

void UI_Game::SetScore(int value) {
    const std::vector<engine::Vec3> popped = BallPopEffect::PoppedThisFrame();
    const int gained = value - targetScore_;
    targetScore_ = value;
    // A new round, a restored one or points without a removal on screen: the number at once.
    if (gained <= 0 || popped.empty() || !score) {
        shownScore_ = value;
        countingScore_ = false;
        if (score) score->SetText(engine::TextTable::Number(value));
        ShowBest();
        return;
    }
    engine::Vec2 line{0, 0};
    for (const engine::Vec3& at : popped) line = line + engine::Vec2{at.x, at.y};
    line = line * (1.0f / static_cast<float>(popped.size()));
    const engine::Affine toLocal = node()->WorldMatrix().Inverse();
    const engine::Vec3 scoreAt = score->node()->WorldPosition();
    const int combo = Round::Instance().State().combo;
    const std::string points = engine::TextTable::Number(gained);
    const std::string text = combo > 1
                                 ? engine::TextTable::Format("game.score_float_combo",
                                                             {{"points", points}, {"combo", std::to_string(combo)}})
                                 : engine::TextTable::Format("game.score_float", {{"points", points}});
    engine::Ref<UI_Game> self(this);
    ScoreFloat::Launch(*node(), text, toLocal.Apply(line), toLocal.Apply({scoreAt.x, scoreAt.y}), [self] {
        if (self) self->CountScoreUp();
    });
}

void UI_Game::CountScoreUp() {
    countFrom_ = shownScore_;
    countTime_ = 0;
    countingScore_ = shownScore_ != targetScore_;
}

void UI_Game::StepScoreCount(float deltaTime) {
    countTime_ += deltaTime;
    const float t = std::min(1.0f, countTime_ / kCountSeconds);
    shownScore_ = countFrom_ + static_cast<int>(std::lround(static_cast<float>(targetScore_ - countFrom_) * t));
    if (t >= 1) {
        shownScore_ = targetScore_;
        countingScore_ = false;
    }
    if (score) score->SetText(engine::TextTable::Number(shownScore_));
    ShowBest();
}

// The record is stored when the round ends; until then the best shown climbs with a score that
// passes it, so the player sees the moment they beat it.
void UI_Game::ShowBest() {
    if (highScore) highScore->SetText(engine::TextTable::Number(std::max(recordAtStart_, shownScore_)));
}

void UI_Game::SetGold(int gold) {
    if (goldText) goldText->SetText(engine::TextTable::Number(gold));
}

void UI_Game::SetUpgradeSuccess(int level) {
    if (StartLevelText)
        StartLevelText->SetText(engine::TextTable::Format("game.level", {{"level", std::to_string(level)}}));
    if (ScoreMultiple)
        ScoreMultiple->SetText(std::string("x").append(LevelTexts::Decimal(LevelTexts::ScoreMultiple())));
}

void UI_Game::SetUpgradeProgress() {
    const GameLevel& level = GameLevel::Instance();
    const int removed = Round::Instance().State().levelBalls;
    const int needed = level.GetUpgradeBallCount();
    if (ProgressText) ProgressText->SetText(std::to_string(removed) + "/" + std::to_string(needed));
    if (LevelProgressImage)
        LevelProgressImage->SetFillAmount(needed > 0 ? std::clamp(static_cast<float>(removed) / needed, 0.0f, 1.0f)
                                                     : 1.0f);
}

void UI_Game::SetPauseNode(bool stop) {
    if (pauseBtn) pauseBtn->interactable = stop;
}

void UI_Game::SetLockState(int nStep) {
    const bool frozen = nStep > 0;
    if (model != GameModel::Special)
        if (auto* balls = BallManager::Instance())
            for (Ball* ball : balls->randomBallList) {
                if (!ball) continue;
                if (frozen)
                    ball->PropRandomBallFreeze();
                else
                    ball->RandomBallFreezeOver();
            }
    if (frozen && locked_time) locked_time->SetText(std::to_string(nStep));
    ShowLock(frozen);
}

// The frost covers the strip; two chains cross it corner to corner, each a row of links
// alternating face and edge, as many as its length holds; the padlock hangs where they cross.
void UI_Game::FitLockToStrip(float stripWidth) {
    const float height = spr_newBallBg ? spr_newBallBg->size().y : 124.0f;
    if (spr_locked_chain[0]) spr_locked_chain[0]->SetSize({stripWidth - 12, height - 12});
    const float run = std::max(0.0f, stripWidth - 2 * kChainInset);
    const float rise = std::max(0.0f, height - 2 * kChainInset);
    const float length = std::sqrt(run * run + rise * rise);
    const float degrees = std::atan2(rise, run) * 180.0f / 3.14159265f;
    for (int i = 1; i < 3; ++i)
        if (engine::Node* chain = spr_locked_chain[i]) {
            chain->SetLocalPosition({0, 0, 0});
            chain->SetLocalRotation(i == 1 ? degrees : -degrees);
            chain->SetSize({length, kLinkPitch});
            LayLinks(*chain, length);
        }
}

void UI_Game::LayLinks(engine::Node& chain, float length) {
    const int count = std::max(1, static_cast<int>(length / kLinkPitch));
    const float first = -(static_cast<float>(count) - 1) * kLinkPitch / 2;
    for (int i = 0;; ++i) {
        const std::string name = "Link" + std::to_string(i);
        engine::Node* link = chain.FindChild(name);
        if (i >= count) {
            if (!link) break;
            link->SetActive(false);
            continue;
        }
        if (!link) {
            link = chain.CreateChild(name);
            auto* image = link->AddComponent<engine::Image>();
            image->raycastTarget = false;
            const bool face = i % 2 == 0;
            image->SetSprite(face ? "Sprites/Prop/chain_link" : "Sprites/Prop/chain_link_side");
            link->SetSize(face ? engine::Vec2{kLinkPitch + 10, 20} : engine::Vec2{kLinkPitch + 8, 10});
        }
        link->SetActive(true);
        link->SetLocalPosition({first + static_cast<float>(i) * kLinkPitch, 0, 0});
    }
}

void UI_Game::ShowLock(bool shown) {
    if (spr_lock) spr_lock->SetActive(shown);
    for (engine::Node* chain : spr_locked_chain)
        if (chain) chain->SetActive(shown);
    if (locked_time) locked_time->node()->SetActive(shown);
}

void UI_Game::SetGameHintShow(bool bIsShow) {
    if (spr_game_hint_bg) spr_game_hint_bg->SetActive(bIsShow);
    if (bIsShow)
        if (auto* sound = SoundManager::Instance()) sound->PlayGameSound("can_not_go_on");
}

// ---------------------------------------------------------------------------------------
// Called by the board and the props

void UI_Game::ShowTipsText(const std::string& str) {
    if (!tipsText) return;
    tipsText->SetText(str);
    tipsText->node()->SetActive(true);
}

void UI_Game::HideTipsText() {
    if (tipsText) tipsText->node()->SetActive(false);
}

void UI_Game::ShowPropText(const std::string& str) {
    if (!propText) return;
    propText->SetText(str);
    propText->node()->SetActive(true);
}

void UI_Game::HidePropText() {
    if (propText) propText->node()->SetActive(false);
}

void UI_Game::HelpTipsTween() {
    if (!helpTween) return;
    helpTween->frame = 0;
    helpTween->Play();
}

void UI_Game::HelpTipsTweenClose() {
    if (helpTween) helpTween->Clear();
    if (helpBtn) helpBtn->SetLocalRotation(0);
}

void UI_Game::FreeGoldShakeStart() {
    if (freeGoldTween) {
        freeGoldTween->frame = 0;
        freeGoldTween->Play();
    }
    SetFreeGoldCounting(false);
    shakeTime = 0;
    startShake = true;
}

void UI_Game::StopShake() {
    if (freeGoldTween) freeGoldTween->Clear();
    // Clearing a tween restores its scale only; the shake turned the button.
    if (freeGoldBtn) freeGoldBtn->SetLocalRotation(0);
}

void UI_Game::SetHammerPosition(engine::Vec3 point) {
    engine::Node* hammer = obj_hammerAnimation.get();
    if (!hammer) return;
    hammer->SetLocalPosition(point + kHammerOffset);
    if (!hammer->activeSelf()) hammer->SetActive(true);
}

void UI_Game::SetHammerShowOrHide(bool bShow) {
    if (engine::Node* hammer = obj_hammerAnimation.get()) hammer->SetActive(bShow);
}

bool UI_Game::GetHammerIsShow() const {
    engine::Node* hammer = obj_hammerAnimation.get();
    return hammer && hammer->activeSelf();
}

void UI_Game::SetHammerXY(int x, int y) {
    m_hammerNowX = x;
    m_hammerNowY = y;
}

bool UI_Game::IsClickHammerXY(int x, int y) const { return m_hammerNowX == x && m_hammerNowY == y; }

void UI_Game::CloseUI() {
    auto* manager = UIManager::Instance();
    const std::string name = manager ? manager->GameScreenName() : std::string();
    if (manager && manager->OpenScreen(name) == node())
        manager->CloseUI(name);
    else
        engine::Node::Destroy(node());
}

// ---------------------------------------------------------------------------------------
// Buttons

void UI_Game::Pause() {
    PlayButtonSound("normal_btn");
    // Until the round hands over its ways on (the first drop of a round, a restarted one too,
    // is still landing) a pause screen could neither restart nor leave.
    if (!onRestart && !onGoLobby) {
        engine::Log::Info("UI_Game: the round cannot be paused yet");
        return;
    }
    auto* pause = UIManager::OpenOnTop<UI_Pause>("UI_Pause");
    if (!pause) {
        engine::Log::Warning("UI_Game: the pause screen cannot be opened");
        return;
    }
    if (engine::Scene* scene = engine::Scene::Current())
        if (engine::Node* upper = scene->root()->FindChild("Canvas1")) pause->node()->SetParent(upper);
    pause->SetInfo();
    engine::Ref<UI_Game> self(this);
    pause->SetEvent(onRestart, onGoLobby, GameEvent<>::Bind(this, [self] {
                        if (self) self->CloseUI();
                    }));
    PropHooks::InitProp();
}

void UI_Game::OpenHelp(int page) {
    PlayButtonSound("normal_btn");
    auto* help = UIManager::OpenOnTop<UI_Help>("UI_Help");
    if (!help) {
        engine::Log::Warning("UI_Game: the help cannot be opened");
        return;
    }
    if (engine::Scene* scene = engine::Scene::Current())
        if (engine::Node* upper = scene->root()->FindChild("Canvas1")) help->node()->SetParent(upper);
    help->SetIsInGame(true);
    if (page != 0) help->ShowPage(page);
}

void UI_Game::Help() {
    OpenHelp(0);
    PropHooks::InitProp();
}

void UI_Game::PropHelp() { OpenHelp(kPropsHelpPage); }

void UI_Game::FreeGold() {
    engine::Ref<UI_Game> self(this);
    const bool asked = FreeGold::Request(*this, [self] {
        if (self) self->RefreshGold();
    });
    if (!asked && FreeGold::InCoolDown()) ShowFreeGoldWait();
}

// A tap during the cool-down tells how long it still runs, for a moment, in the hint line.
void UI_Game::ShowFreeGoldWait() {
    const int left = FreeGold::SecondsLeft();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", left / 60, left % 60);
    ShowTipsText(engine::TextTable::Format("game.free_gold_wait", {{"time", time}}));
    CancelInvoke("HideTipsText");
    Invoke("HideTipsText", kFreeGoldWaitSeconds);
}

void UI_Game::RefreshGold() { SetGold(GameSave::Instance().Gold()); }

void UI_Game::FlyCoinsFrom(engine::Vec3 world, int count) {
    if (goldText) FlyCoins({world.x, world.y}, *goldText->node(), count);
}

// ---------------------------------------------------------------------------------------
// The host's messages

void UI_Game::RewardGold(const std::string& flag) {
    if (FreeGold::PayRewardFlag(flag)) RefreshGold();
}

void UI_Game::VideoPass() { engine::Log::Info("reward video skipped"); }

void UI_Game::FailMessage(const std::string& strMessage) {
    if (auto* manager = UIManager::Instance()) manager->FailMessage(strMessage, node());
}
