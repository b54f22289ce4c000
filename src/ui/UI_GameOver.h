#pragma once
#include <array>
#include <string>

#include "engine/GameEvent.h"
#include "ui/AUIBase.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// The end of a round: its records against the mode's best, its code with its score to beat
// (and, in a challenge, how that score stands against the friend's), the day's level reward,
// one revival for a reward video, a restart, the way back to the lobby, and the shares: the
// challenge to friends and a screenshot.
class UI_GameOver : public AUIBase {
public:
    GameEvent<> onGoLobby;
    GameEvent<> onRestart;
    GameEvent<> onRelive;

    // Scores that open the reward tiers of the Special mode, by tier.
    const std::array<int, 7> specialTierScores{0, 140, 330, 570, 860, 1200, 1590};
    // Per tier 3..6: the first percentage above a draw from 0..99 picks the seed type at the
    // same place (−1: nothing).
    const std::array<std::array<int, 4>, 4> rewardPercent{
        {{25, 100, 101, 101}, {25, 50, 100, 101}, {20, 45, 60, 100}, {45, 60, 85, 100}}};
    const std::array<std::array<int, 4>, 4> rewardSeed{{{0, -1, -1, -1}, {0, 1, -1, -1}, {0, 1, 2, -1}, {0, 1, 2, 3}}};

    void SetEvent(GameEvent<> goLobby, GameEvent<> goRestart, GameEvent<> goRelive);
    void GoBack();
    void Restart();
    void Relive();
    void FailMessage(const std::string& strMessage);

    // The reward tier of a finished round (3..6), or −1 when it earns none.
    int RewardTier(int score, int level) const;
    // The seed type a draw r (0..99) wins in a tier, or −1.
    int DrawSeed(int tier, int r) const;

    void Awake() override;
    void OnEnable() override;
    void Update(float deltaTime) override;
    // Only a change of the tree can cover it, and the scene runs the frame after every change.
    engine::WakeUp NextUpdate() const override { return engine::WakeUp::Never(); }

private:
    void ReliveVideoDone();
    void SettleDayReward();
    void ShowRecords();
    void ShowChallenge();
    void MoveUnder(const char* canvas);

    engine::Node* LevelBG = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* HighScoreText = nullptr;
    engine::Text* ScoreText = nullptr;
    engine::Text* HighComboText = nullptr;
    engine::Text* ComboText = nullptr;
    engine::Node* ComboRecord = nullptr;
    engine::Node* ScoreRecord = nullptr;
    engine::Node* ReliveBtn = nullptr;
    engine::Node* TextReliveInfo = nullptr;
    engine::Node* SeedReward = nullptr;
    engine::Text* SeedRewardText = nullptr;
    engine::Text* CodeText = nullptr;
    engine::Text* ChallengeText = nullptr;
};
