#include "balls/SpecialBall.h"

#include "board/Round.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"
#include "persist/GameSave.h"
#include "persist/SavedRound.h"

namespace {
constexpr int32_t kBoardCells = 81;

bool IsTableKind(SpecialBallType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value < static_cast<int32_t>(SpecialBall::kKinds);
}

const SpecialBall::Row& RowOf(SpecialBallType type) { return SpecialBall::SpecialBallValue[static_cast<size_t>(type)]; }
}  // namespace

// life cycle, max live, arise step, weight
const std::array<SpecialBall::Row, SpecialBall::kKinds> SpecialBall::SpecialBallValue = {{
    {0, 1, 3, 15},   // AddScore
    {0, 2, 3, 20},   // AddGold
    {4, 1, 21, 5},   // Lightning
    {5, 3, 6, 15},   // Colours
    {4, 3, 21, 10},  // Bomb
    {5, 1, 16, 15},  // Freeze
    {0, 1, 19, 5},   // Destroy
    {4, 1, 14, 15},  // Jump
    {0, 1, 21, 10},  // Frost
    {0, 1, 11, 15},  // Discolor
    {0, 1, 11, 10},  // Split
    {0, 2, 11, 5},   // Obstacle
    {0, 2, 11, 20},  // Armour
    {0, 1, 11, 20},  // Devil
    {0, 1, 19, 10},  // Cobweb
}};

SpecialBall& SpecialBall::Instance() {
    static SpecialBall instance;
    return instance;
}

SpecialBall::SpecialBall() {
    // Erasing the saved round erases the live counts that belong to it.
    GameSave::Instance().onSavedRoundCleared.Connect(listening_, [this] { ForgetCounts(); });
}

void SpecialBall::ForgetCounts() {
    for (size_t k = 0; k < kKinds; ++k) Round::Instance().SetSpecialCount(static_cast<SpecialBallType>(k), 0);
}

void SpecialBall::Init() {
    const std::array<int32_t, kKinds> stored = SavedRound::ReadSpecialCounts();
    for (size_t k = 0; k < kKinds; ++k) Round::Instance().SetSpecialCount(static_cast<SpecialBallType>(k), stored[k]);
}

void SpecialBall::SetLiveCount(SpecialBallType type, int32_t count) { Round::Instance().SetSpecialCount(type, count); }

void SpecialBall::ResetCounts() {
    ForgetCounts();
    Store();
}

int32_t SpecialBall::GetLifeCycle(SpecialBallType type) { return IsTableKind(type) ? RowOf(type).lifeCycle : 0; }
int32_t SpecialBall::GetMaxCount(SpecialBallType type) {
    if (!IsTableKind(type)) return 0;
    return RowOf(type).maxCount == 0 ? kBoardCells : RowOf(type).maxCount;
}
int32_t SpecialBall::GetAriseStep(SpecialBallType type) { return IsTableKind(type) ? RowOf(type).ariseStep : 0; }
int32_t SpecialBall::GetProbability(SpecialBallType type) { return IsTableKind(type) ? RowOf(type).weight : 0; }

bool SpecialBall::IsCounted(SpecialBallType type) { return IsTableKind(type); }

bool SpecialBall::IsDrawable(SpecialBallType type) {
    switch (type) {
        // These four only ever come from a board that already holds them; the draw never
        // hands them out.
        case SpecialBallType::Frost:
        case SpecialBallType::Split:
        case SpecialBallType::Obstacle:
        case SpecialBallType::Cobweb:
            return false;
        default:
            return IsTableKind(type);
    }
}

int SpecialBall::ProbabilityRandomNumber(const std::vector<int32_t>& rate) {
    int32_t total = 0;
    for (int32_t weight : rate) total += weight;
    if (total <= 0) return 0;
    const int32_t drawn = RoundDraws::Range(0, total);
    int32_t running = 0;
    for (size_t i = 0; i < rate.size(); ++i) {
        running += rate[i];
        if (drawn < running) return static_cast<int>(i);
    }
    return 0;
}

SpecialBallType SpecialBall::RandomSpecialBallType() {
    const RoundState& round = Round::Instance().State();
    const int32_t step = round.gameStep;
    const int32_t last = round.lastSpecialStep;
    // Soon after the last special ball a draw is attempted only three times in ten.
    if (RoundDraws::Range(0, 10) <= 6 && step - last < 5) return SpecialBallType::Normal;
    const int rangeDraw = RoundDraws::Range(0, 10);
    int first = 0, lastKind = 0;
    if (LiveCount(SpecialBallType::Destroy) == 0) {
        first = lastKind = static_cast<int>(SpecialBallType::Destroy);  // the first special ball is always one
    } else if (rangeDraw <= 6) {
        first = 0;
        lastKind = 7;
    } else {
        first = 8;
        lastKind = 14;
    }
    std::vector<SpecialBallType> candidates;
    std::vector<int32_t> weights;
    for (int k = first; k <= lastKind; ++k) {
        const auto kind = static_cast<SpecialBallType>(k);
        if (!IsDrawable(kind) || GetAriseStep(kind) > step) continue;
        candidates.push_back(kind);
        weights.push_back(GetProbability(kind));
    }
    for (size_t attempt = 0; attempt < candidates.size(); ++attempt) {
        const SpecialBallType picked = candidates[static_cast<size_t>(ProbabilityRandomNumber(weights))];
        if (LiveCount(picked) >= GetMaxCount(picked)) continue;
        Round::Instance().MarkSpecialBallDrawn();
        SetLiveCount(picked, LiveCount(picked) + 1);
        engine::Log::Info("special ball drawn: " + KindName(picked) + " at step " + std::to_string(step));
        Store();
        return picked;
    }
    return SpecialBallType::Normal;
}

void SpecialBall::SetSpecialBallsTypeDic(SpecialBallType type) {
    if (!IsTableKind(type)) {
        // A second stage was never counted as live.
        if (type != SpecialBallType::Normal)
            engine::Log::Info("special ball: " + KindName(type) + " is a second stage and has no live count");
        return;
    }
    const int32_t count = LiveCount(type);
    if (count <= 0) {
        engine::Log::Warning("special ball: the live count of " + KindName(type) + " would fall below 0; held at 0");
        SetLiveCount(type, 0);
    } else {
        SetLiveCount(type, count - 1);
    }
    Store();
}

int32_t SpecialBall::LiveCount(SpecialBallType type) const {
    return IsTableKind(type) ? Round::Instance().State().specialCounts[static_cast<size_t>(type)] : 0;
}

std::vector<int> SpecialBall::Counts() const {
    const auto& counts = Round::Instance().State().specialCounts;
    return std::vector<int>(counts.begin(), counts.end());
}

void SpecialBall::Store() const { GameSave::Instance().SetSaveSpecialCount(Counts()); }

std::string SpecialBall::KindName(SpecialBallType type) {
    switch (type) {
        case SpecialBallType::Normal:
            return "Normal";
        case SpecialBallType::AddScore:
            return "AddScore";
        case SpecialBallType::AddGold:
            return "AddGold";
        case SpecialBallType::Lightning:
            return "Lightning";
        case SpecialBallType::Colours:
            return "Colours";
        case SpecialBallType::Bomb:
            return "Bomb";
        case SpecialBallType::Freeze:
            return "Freeze";
        case SpecialBallType::Destroy:
            return "Destroy";
        case SpecialBallType::Jump:
            return "Jump";
        case SpecialBallType::Frost:
            return "Frost";
        case SpecialBallType::Discolor:
            return "Discolor";
        case SpecialBallType::Split:
            return "Split";
        case SpecialBallType::Obstacle:
            return "Obstacle";
        case SpecialBallType::Armour:
            return "Armour";
        case SpecialBallType::Devil:
            return "Devil";
        case SpecialBallType::Cobweb:
            return "Cobweb";
        case SpecialBallType::Frost_1:
            return "Frost_1";
        case SpecialBallType::Armour_1:
            return "Armour_1";
        case SpecialBallType::Devil_1:
            return "Devil_1";
        case SpecialBallType::Cobweb_1:
            return "Cobweb_1";
    }
    return std::to_string(static_cast<int32_t>(type));
}
