#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameEvent.h"
#include "persist/GameModel.h"
#include "persist/RoundState.h"

// The special mode's table of drawable kinds and the rules over the live count of each: how
// long a kind lives, how many may be on the board and in the preview at once, from which step
// it can appear, and how often it is drawn. The counts are the round's (Round::State()
// .specialCounts) and are stored as they change, so a continued round keeps them.
class SpecialBall {
public:
    static SpecialBall& Instance();

    struct Row {
        int32_t lifeCycle;  // steps after which the kind reverts; 0: never
        int32_t maxCount;   // live balls of the kind at once; 0 would mean a whole board
        int32_t ariseStep;  // the step from which it can be drawn
        int32_t weight;     // its weight in the draw
    };
    static constexpr size_t kKinds = RoundState::kSpecialKinds;
    static const std::array<Row, kKinds> SpecialBallValue;

    // Reads the stored live counts of the mode named by the last GameSave::SaveInit.
    void Init();
    // Sets a live count in memory only, as a board put together by hand has it (tests).
    void SetLiveCount(SpecialBallType type, int32_t count);
    // Every count back to 0, in memory and in the store: a new round has no live balls.
    void ResetCounts();
    // Zeroes the live counts in memory only: the saved round they belong to is being erased.
    void ForgetCounts();

    static int32_t GetLifeCycle(SpecialBallType type);  // 0 for the second stages
    static int32_t GetMaxCount(SpecialBallType type);
    static int32_t GetAriseStep(SpecialBallType type);
    static int32_t GetProbability(SpecialBallType type);
    // Whether the kind has a live count (the table's kinds; not Normal or a second stage).
    static bool IsCounted(SpecialBallType type);
    // Whether the draw may hand the kind out at all.
    static bool IsDrawable(SpecialBallType type);

    // The kind of the next preview's special ball, or Normal.
    SpecialBallType RandomSpecialBallType();
    // A position of `rate` drawn with the weights it lists; 0 when they add up to nothing.
    static int ProbabilityRandomNumber(const std::vector<int32_t>& rate);
    // A live ball of the kind stops being live (it reverted, went, or changed stage).
    void SetSpecialBallsTypeDic(SpecialBallType type);
    int32_t LiveCount(SpecialBallType type) const;
    std::vector<int> Counts() const;

    static std::string KindName(SpecialBallType type);

private:
    SpecialBall();
    void Store() const;
    engine::OwnerToken listening_;  // its subscription to the save
};
