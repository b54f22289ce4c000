/*
 * Keeps the one round value of the process and changes it in small operations. Some reach further:
 * a change of freeze steps is announced through the board, and the special mode's two steps go to
 * the preference store whenever they are set. Both stored steps use the keys GameSave holds at
 * that moment, so GameSave must name the right round before they are loaded or changed.
 */
#include "board/Round.h"

#include <string>
#include <utility>

#include "board/GameDefine.h"
#include "board/GridManager.h"
#include "engine/Log.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

namespace {
bool IsCountedKind(SpecialBallType kind) {
    const auto value = static_cast<int32_t>(kind);
    return value >= 0 && value < static_cast<int32_t>(RoundState::kSpecialKinds);
}
}  // namespace

Round& Round::Instance() {
    static Round round;
    return round;
}

// Level, freeze steps, temporary props and special steps keep their values here; a caller that
// wants them fresh has to set them itself.
void Round::Begin() {
    state_.score = 0;
    state_.combo = 0;
    state_.lost = false;
}

void Round::Put(const RoundState& state) {
    // The mode is the settings' and the balls are the board's: the round keeps the rest.
    state_ = state;
    state_.mode = RoundState{}.mode;
    state_.size = 0;
    state_.board.clear();
    state_.preview.clear();
    SetFreezeSteps(state.freezeSteps);  // the display's lock shows the drops it skips
}

void Round::ClearSavedRound() {
    // The erased round and the steps that belonged to it reach the store together.
    PreferenceStore::Batch oneClear;
    GameSave::Instance().ClearGameSaveFile();
    state_.combo = 0;
    SetSpecialSteps(0, 0);
    SetLevel(1);
    SetLevelBalls(0);
}

void Round::Reset() { state_ = RoundState{}; }

void Round::SetScore(int32_t score) { state_.score = score; }

int32_t Round::AddScore(int32_t points) {
    state_.score = GameLimits::AddWithin(state_.score, points, GameLimits::kMaxScore);
    return state_.score;
}

int32_t Round::CountCombo() { return ++state_.combo; }

int32_t Round::EndCombo() { return std::exchange(state_.combo, 0); }

void Round::SetLevel(int32_t level) { state_.level = level; }
void Round::SetLevelBalls(int32_t levelBalls) { state_.levelBalls = levelBalls; }

void Round::CountLevelBall() { state_.levelBalls += 1; }
void Round::SetLevelGainPending(bool pending) { state_.levelGainPending = pending; }
void Round::SetLevelUpSkipsDrop(bool skips) { state_.levelUpSkipsDrop = skips; }

void Round::SetFreezeSteps(int32_t steps) {
    state_.freezeSteps = steps;
    // Without a board the state still takes the value, and only the notice is left out.
    if (auto* board = GridManager::Instance()) board->freezeStepsChanged.Invoke(steps);
}

void Round::SetTempProp(size_t index, int32_t count) {
    if (index >= state_.tempProps.size()) {
        engine::Log::Warning("Round: no temporary prop " + std::to_string(index));
        return;
    }
    state_.tempProps[index] = count;
}

void Round::SetTempProps(const std::array<int32_t, RoundState::kTempProps>& counts) { state_.tempProps = counts; }

void Round::LoadSpecialSteps() {
    // The keys of the round named last (GameSave::SaveInit): the mode's, or a challenge's.
    const GameSave& save = GameSave::Instance();
    // Written straight to the state, since SetSpecialSteps would store again what was just read; a
    // key with no value gives 0.
    state_.gameStep = PreferenceStore::GetInt(save.SaveStepKey, 0);
    state_.lastSpecialStep = PreferenceStore::GetInt(save.SaveLastSpecialStepKey, 0);
}

void Round::CountSpecialDrop() { SetSpecialSteps(state_.gameStep + 1, state_.lastSpecialStep); }

// With steps 8 and 5 this stores 8 and 8, so the distance since the last special ball starts again
// from 0.
void Round::MarkSpecialBallDrawn() { SetSpecialSteps(state_.gameStep, state_.gameStep); }

void Round::SetSpecialSteps(int32_t gameStep, int32_t lastSpecialStep) {
    state_.gameStep = gameStep;
    state_.lastSpecialStep = lastSpecialStep;
    const GameSave& save = GameSave::Instance();
    PreferenceStore::SetInt(save.SaveStepKey, gameStep);
    PreferenceStore::SetInt(save.SaveLastSpecialStepKey, lastSpecialStep);
}

void Round::SetSpecialCount(SpecialBallType kind, int32_t count) {
    // The range is checked before the cast to size_t, where a negative kind would become a huge
    // index.
    if (!IsCountedKind(kind)) return;
    state_.specialCounts[static_cast<size_t>(kind)] = count;
}

void Round::SetLost(bool lost) { state_.lost = lost; }
