#pragma once
#include <string>

#include "engine/GameEvent.h"
#include "engine/Math.h"
#include "persist/GameModel.h"
#include "ui/AUIBase.h"
#include "ui/PropBarLayout.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BasicTween;

// The in-game display over the board ("UI_Game", anchored to fit every shape of screen): score,
// best score, gold, level and its bar, the score multiple, the preview strip's background and
// its frozen-steps lock, hint texts, the hammer marker and the pause, help and free-gold
// buttons. It holds no rules: the round, the board and the props drive it.
class UI_Game : public AUIBase {
public:
    // The open display; null while none exists.
    static UI_Game* Instance();

    GameModel model = GameModel::Arder9x9;
    GameEvent<> onRestart;
    GameEvent<> onGoLobby;
    // A prop button was tapped, with its node name: "BallProp", "MoveProp", "RepealProp",
    // "FrostProp", "ChangeProp" or "PalletProp". What that does belongs to the prop bar, which
    // listens; with nobody listening a tap changes nothing.
    GameEvent<std::string> onPropButton;
    int m_hammerNowX = -1;
    int m_hammerNowY = -1;
    bool startShake = false;
    float shakeTime = 0;

    // The shake of the free-gold button lasts this long before it rests.
    static constexpr float kShakeSeconds = 8.7f;
    // The cool-down's remaining time stays in the hint line this long after a tap.
    static constexpr float kFreeGoldWaitSeconds = 2.0f;
    // The score counts up to a removal's points in this long once they have flown in.
    static constexpr float kCountSeconds = 0.4f;
    // The number the score shows now; it trails the round's score while points fly.
    int ShownScore() const { return shownScore_; }

    // Called by the round
    void SetInfo();
    void SetEvent(GameEvent<> restart, GameEvent<> goLobby);
    void SetScore(int score);
    void SetGold(int gold);
    // Coins fly from a point of the board (world units) to the gold count.
    void FlyCoinsFrom(engine::Vec3 world, int count);
    void SetUpgradeSuccess(int level);
    void SetUpgradeProgress();
    void SetPauseNode(bool stop);
    void SetLockState(int nStep);
    void SetGameHintShow(bool bIsShow);

    // Called by the board and the props
    void ShowTipsText(const std::string& str);
    void HideTipsText();
    void ShowPropText(const std::string& str);
    void HidePropText();
    void HelpTipsTween();
    void HelpTipsTweenClose();
    void FreeGoldShakeStart();
    // point: where the aimed cell stands, in this screen's local space.
    void SetHammerPosition(engine::Vec3 point);
    void SetHammerShowOrHide(bool bShow);
    bool GetHammerIsShow() const;
    void SetHammerXY(int x, int y);
    bool IsClickHammerXY(int x, int y) const;
    // The hammer's strike picture ("Prefabs/hammerAction"); null if it could not be made.
    engine::Node* HammerAction() const { return EffObj.get(); }
    void CloseUI();

    // The host's messages
    void RewardGold(const std::string& flag);
    void VideoPass();
    void FailMessage(const std::string& strMessage);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update(float deltaTime) override;
    engine::WakeUp NextUpdate() const override {
        return startShake || countingScore_ ? engine::WakeUp::Now() : engine::WakeUp::Never();
    }
    void OnDestroy() override;

private:
    // Connects the display to what the board, the balls and the save tell it, for its life.
    void ListenToTheRound();
    void Pause();
    void Help();
    void PropHelp();
    void FreeGold();
    void RefreshGold();
    void ShowFreeGoldWait();
    void CountScoreUp();
    void StepScoreCount(float deltaTime);
    void ShowBest();
    void OpenHelp(int page);
    void StopShake();
    void ShowLock(bool shown);
    void HeadTheRowsWithTheScore();
    void FitLockToStrip(float stripWidth);
    static void LayLinks(engine::Node& chain, float length);

    engine::Button* pauseBtn = nullptr;
    engine::Node* helpBtn = nullptr;
    BasicTween* helpTween = nullptr;
    engine::Node* goldBtn = nullptr;
    engine::Node* freeGoldBtn = nullptr;
    BasicTween* freeGoldTween = nullptr;
    engine::Text* goldText = nullptr;
    engine::Text* score = nullptr;
    engine::Text* ScoreMultiple = nullptr;
    engine::Text* highScore = nullptr;
    engine::Text* modeLabel = nullptr;
    engine::Text* propText = nullptr;
    engine::Text* tipsText = nullptr;
    engine::Node* LevelObj = nullptr;
    engine::Text* StartLevelText = nullptr;
    engine::Text* ProgressText = nullptr;
    engine::Image* LevelProgressImage = nullptr;
    engine::Node* spr_game_hint_bg = nullptr;
    engine::Node* spr_newBallBg = nullptr;
    engine::Text* locked_time = nullptr;
    engine::Node* spr_lock = nullptr;
    engine::Node* spr_locked_chain[3] = {nullptr, nullptr, nullptr};
    PropBarLayout propBar_;
    engine::Vec3 scoreHome_{}, modeLabelHome_{};  // as the prefab places them
    engine::Ref<engine::Node> EffObj;
    engine::Ref<engine::Node> obj_hammerAnimation;
    int shownScore_ = 0;
    int targetScore_ = 0;
    int recordAtStart_ = 0;  // the mode's stored record as the round began
    int countFrom_ = 0;
    float countTime_ = 0;
    bool countingScore_ = false;
};
