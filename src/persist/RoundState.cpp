#include "persist/RoundState.h"

#include <ostream>

namespace {
const std::optional<RoundBall> kNoBall;

template <class T, size_t N>
void PrintList(std::ostream& out, const std::array<T, N>& list) {
    out << '[';
    for (size_t i = 0; i < N; ++i) out << (i ? " " : "") << list[i];
    out << ']';
}
}  // namespace

const std::optional<RoundBall>& RoundState::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= size || y >= size) return kNoBall;
    const size_t k = static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x);
    return k < board.size() ? board[k] : kNoBall;
}

// "3" a plain ball of colour 3; "3k4b2@7" a bomb of colour 3 clearing its block, kind given at step 7.
std::ostream& operator<<(std::ostream& out, const RoundBall& ball) {
    out << ball.colour;
    if (ball.kind != SpecialBallType::Normal) out << 'k' << static_cast<int32_t>(ball.kind);
    if (ball.bombType) out << 'b' << *ball.bombType;
    if (ball.startStep) out << '@' << *ball.startStep;
    return out;
}

std::ostream& operator<<(std::ostream& out, const RoundState& state) {
    out << "{" << GameModelName(state.mode) << ", board " << state.size << "x" << state.size << " [";
    for (size_t k = 0; k < state.board.size(); ++k) {
        if (k > 0) out << (state.size > 0 && k % static_cast<size_t>(state.size) == 0 ? " / " : " ");
        if (state.board[k])
            out << *state.board[k];
        else
            out << '.';
    }
    out << "], preview [";
    for (size_t i = 0; i < state.preview.size(); ++i) out << (i ? " " : "") << state.preview[i];
    out << "], score " << state.score << ", level " << state.level << " (" << state.levelBalls << " balls"
        << (state.levelGainPending ? ", gain pending" : "") << (state.levelUpSkipsDrop ? ", drop skipped" : "")
        << "), combo " << state.combo << ", freeze " << state.freezeSteps << ", props ";
    PrintList(out, state.tempProps);
    out << ", steps " << state.gameStep << "/" << state.lastSpecialStep << ", live ";
    PrintList(out, state.specialCounts);
    if (state.draws) out << ", draws " << state.draws->seed << "@" << state.draws->state;
    return out << (state.lost ? ", lost}" : "}");
}
