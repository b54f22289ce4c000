// Reads a saved round from whatever the store holds under its keys and checks that what the
// reader hands back can be put on a board, and that writing it and reading it again gives
// the same round.
//
// Input, one field a line (see StoredFields.h for how a field becomes a row): the board size;
// the board's colours and kinds; the preview's colours and kinds; score; level; balls removed
// in the level; temporary prop counts; bomb variants, one a comma-separated piece for cell
// k = x + y * size; the special balls' counts; the preview's bomb variants; the round's seed and
// the state of its draws. Each field's text also goes through every decoder of stored text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "StoredFields.h"
#include "StoredTextChecks.h"
#include "engine/Log.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/SavedRound.h"

namespace {

constexpr GameModel kMode = GameModel::Classic9x9;
constexpr int kLargestBoard = 12;

void FreshStore() {
    PreferenceStore::OpenInMemory();
    GameSave::Reload();
    GameSave::Instance().SaveInit(kMode);
}

int BoardSize(const std::string& field) {
    const auto pieces = SavedRound::DecodeLenient(field);
    if (pieces.size() == 1 && pieces[0] && *pieces[0] >= 1 && *pieces[0] <= kLargestBoard) return *pieces[0];
    return 9;
}

void StoreBombVariants(const std::string& field, int n) {
    size_t start = 0;
    for (int k = 0; k < n * n; ++k) {
        const size_t comma = field.find(',', start);
        fuzz::Store(SavedRound::BombKey(k % n, k / n), field.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

bool ValidKind(SpecialBallType kind) { return kind >= SpecialBallType::Normal && kind <= SpecialBallType::Cobweb_1; }

// A bomb waiting in the preview may have no saved variant (nothing): it gets a fresh one.
void CheckBall(const RoundBall& ball, bool waiting = false) {
    FUZZ_CHECK(ball.colour >= 0 && ball.colour < SavedRound::kColours);
    FUZZ_CHECK(ValidKind(ball.kind));
    FUZZ_CHECK(!ball.bombType || (*ball.bombType >= 0 && *ball.bombType <= 2));
    FUZZ_CHECK(!ball.bombType || ball.kind == SpecialBallType::Bomb);
    FUZZ_CHECK(ball.bombType || waiting || ball.kind != SpecialBallType::Bomb);
}

bool SameBall(const RoundBall& a, const RoundBall& b) {
    return a.colour == b.colour && a.kind == b.kind && a.bombType == b.bombType;
}

bool SameBoard(const std::optional<RoundBoard>& a, const std::optional<RoundBoard>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (size_t k = 0; k < a->size(); ++k) {
        if ((*a)[k].has_value() != (*b)[k].has_value()) return false;
        if ((*a)[k] && !SameBall(*(*a)[k], *(*b)[k])) return false;
    }
    return true;
}

bool SamePreview(const std::vector<RoundBall>& a, const std::vector<RoundBall>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameBall(a[i], b[i])) return false;
    return true;
}

// Everything the reader hands back, read in the order the round's start reads it.
struct Read {
    std::optional<RoundBoard> board;
    std::vector<RoundBall> preview;
    int32_t score, level, levelBalls;
    std::vector<int> tempProps;
    std::optional<RoundState::Draws> draws;
};

Read ReadRound(int n) {
    Read read;
    read.board = SavedRound::ReadBoard(n);
    read.preview = SavedRound::ReadPreview();
    read.score = SavedRound::ReadScore();
    read.level = SavedRound::ReadLevel();
    read.levelBalls = SavedRound::ReadLevelBalls();
    read.tempProps = SavedRound::ReadTempProps();
    read.draws = SavedRound::ReadDraws();
    return read;
}

void CheckWithinBounds(const Read& read, int n) {
    if (read.board) {
        FUZZ_CHECK(read.board->size() == static_cast<size_t>(n * n));
        size_t balls = 0;
        for (const auto& cell : *read.board) {
            if (!cell) continue;
            ++balls;
            CheckBall(*cell);
            // A bomb has its variant, 0 when none is stored; no other kind has one.
            FUZZ_CHECK(cell->bombType.has_value() == (cell->kind == SpecialBallType::Bomb));
        }
        FUZZ_CHECK(balls > 0 && balls < read.board->size());  // something to move, somewhere to go
    }
    for (const auto& ball : read.preview) CheckBall(ball, /*waiting=*/true);
    FUZZ_CHECK(read.score >= 0 && read.score <= GameLimits::kMaxScore);
    FUZZ_CHECK(read.level >= 1 && read.level <= GameLimits::kMaxLevel);
    FUZZ_CHECK(read.levelBalls >= 0);
    FUZZ_CHECK(read.tempProps.size() <= 3);
    for (int count : read.tempProps) FUZZ_CHECK(count >= 0 && count <= GameLimits::kMaxPropCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> lines = fuzz::Lines(data, size);
    const int n = BoardSize(fuzz::Field(lines, 0));

    FreshStore();
    const GameSave& save = GameSave::Instance();
    const std::string keys[] = {save.SaveMapKey,           save.SaveMapTypeKey,   save.SaveBallKey,
                                save.SaveBallTypeKey,      save.SaveSaveScoreKey, save.SaveLevelKey,
                                save.SaveLevelEliBallsKey, save.SaveTempPropKey};
    for (size_t i = 0; i < std::size(keys); ++i) fuzz::Store(keys[i], fuzz::Field(lines, i + 1));
    StoreBombVariants(fuzz::Field(lines, std::size(keys) + 1), n);
    fuzz::Store(save.SaveSpecialBallCount, fuzz::Field(lines, std::size(keys) + 2));
    fuzz::Store(save.SaveBallBombKey, fuzz::Field(lines, std::size(keys) + 3));
    fuzz::Store(save.SaveSeedKey, fuzz::Field(lines, std::size(keys) + 4));
    fuzz::Store(save.SaveDrawsKey, fuzz::Field(lines, std::size(keys) + 5));
    for (const std::string& line : lines) fuzz::CheckDecoders(line);

    const Read first = ReadRound(n);
    CheckWithinBounds(first, n);
    FUZZ_CHECK(GameSave::Instance().SaveSpecialCount().size() == 15);

    // What was read is a round the game could have written: written again into a fresh
    // store, it reads back as the same round.
    FreshStore();
    RoundState round;
    round.mode = kMode;
    round.size = n;
    if (first.board) round.board = *first.board;
    round.preview = first.preview;
    round.score = first.score;
    round.level = first.level;
    round.levelBalls = first.levelBalls;
    for (size_t i = 0; i < first.tempProps.size(); ++i) round.tempProps[i] = first.tempProps[i];
    round.draws = first.draws;
    SavedRound::Write(round);
    const Read again = ReadRound(n);
    FUZZ_CHECK(SameBoard(again.board, first.board));
    FUZZ_CHECK(SamePreview(again.preview, first.preview));
    FUZZ_CHECK(again.score == first.score);
    FUZZ_CHECK(again.level == first.level);
    FUZZ_CHECK(again.levelBalls == first.levelBalls);
    // The round writes all three counts; what was read comes back, and a count it did not
    // read is the round's none.
    for (size_t i = 0; i < again.tempProps.size(); ++i)
        FUZZ_CHECK(again.tempProps[i] == (i < first.tempProps.size() ? first.tempProps[i] : 0));
    FUZZ_CHECK(again.tempProps.size() == 3);
    FUZZ_CHECK(again.draws == first.draws);

    engine::Log::ClearRecent();
    return 0;
}
