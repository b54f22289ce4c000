#include "persist/SavedRound.h"

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"
#include "engine/ParseNumber.h"
#include "engine/Quoted.h"
#include "persist/GameLimits.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

namespace SavedRound {
namespace {

constexpr int32_t kBombKind = static_cast<int32_t>(SpecialBallType::Bomb);

bool ValidKind(int value) {
    return value >= static_cast<int>(SpecialBallType::Normal) && value <= static_cast<int>(SpecialBallType::Cobweb_1);
}

std::vector<std::optional<int>> ReadList(const std::string& key) {
    return DecodeLenient(PreferenceStore::GetString(key, ""));
}

// Turns one stored colour and kind into a ball; nothing for an empty entry or a colour
// that no sprite shows. `where` names the entry in the warning.
std::optional<RoundBall> ToBall(std::optional<int> colour, std::optional<int> kind, const std::string& where) {
    if (!colour) {
        engine::Log::Warning("saved round: " + where + " is no number; left out");
        return std::nullopt;
    }
    if (*colour == -1) return std::nullopt;
    if (*colour < 0 || *colour >= kColours) {
        engine::Log::Warning("saved round: " + where + " has colour " + std::to_string(*colour) + ", outside 0.." +
                             std::to_string(kColours - 1) + "; left out");
        return std::nullopt;
    }
    RoundBall ball;
    ball.colour = *colour;
    if (kind && ValidKind(*kind)) {
        ball.kind = static_cast<SpecialBallType>(*kind);
    } else if (kind) {
        engine::Log::Warning("saved round: " + where + " has kind " + std::to_string(*kind) + "; read as a plain ball");
    }
    return ball;
}

// The kinds belonging to a colour list; a kind list of another length says nothing usable.
std::vector<std::optional<int>> KindsFor(const std::string& key, size_t count) {
    std::vector<std::optional<int>> kinds = ReadList(key);
    if (kinds.size() == count) return kinds;
    if (!kinds.empty() || count > 0)
        engine::Log::Warning("saved round: " + key + " holds " + std::to_string(kinds.size()) + " kinds for " +
                             std::to_string(count) + " balls; every ball read as a plain one");
    return std::vector<std::optional<int>>(count, static_cast<int>(SpecialBallType::Normal));
}

int32_t AtLeast(int32_t value, int32_t least, const std::string& what) {
    if (value >= least) return value;
    engine::Log::Warning("saved round: " + what + " " + std::to_string(value) + " read as " + std::to_string(least));
    return least;
}

}  // namespace

std::string BombKey(int x, int y) {
    return GameSave::Instance().SaveBombKeyPrefix + std::to_string(x) + "_" + std::to_string(y);
}

std::vector<std::optional<int>> DecodeLenient(const std::string& text) {
    std::vector<std::optional<int>> list;
    if (text.empty()) return list;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // A number too large for any count reads as the largest one, and the reader of
        // each entry bounds it further.
        list.push_back(engine::ParseNumber<int>(piece, {.leadingPlus = true, .clampToRange = true}));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return list;
}

void Write(const RoundState& round) {
    GameSave& save = GameSave::Instance();
    PreferenceStore::Batch oneSave;  // the whole round in one transaction
    std::vector<int> colours, kinds, steps;
    colours.reserve(round.board.size());
    kinds.reserve(round.board.size());
    for (size_t k = 0; k < round.board.size(); ++k) {
        const std::optional<RoundBall>& ball = round.board[k];
        if (!ball) {
            colours.push_back(-1);
            kinds.push_back(-1);
            steps.push_back(-1);
            continue;
        }
        colours.push_back(ball->colour);
        kinds.push_back(static_cast<int>(ball->kind));
        steps.push_back(ball->startStep.value_or(-1));
        const int x = static_cast<int>(k) % round.size, y = static_cast<int>(k) / round.size;
        if (static_cast<int>(ball->kind) == kBombKind)
            PreferenceStore::SetInt(BombKey(x, y), ball->bombType.value_or(0));
    }
    save.SetSaveMap(colours);
    save.SetSaveMapType(kinds);
    save.SetSaveMapStep(steps);

    std::vector<int> previewColours, previewKinds, previewBombs;
    for (const RoundBall& waiting : round.preview) {
        previewColours.push_back(waiting.colour);
        previewKinds.push_back(static_cast<int>(waiting.kind));
        previewBombs.push_back(waiting.kind == SpecialBallType::Bomb && waiting.bombType ? *waiting.bombType : -1);
    }
    save.SetSaveBall(previewColours);
    save.SetSaveBallType(previewKinds);
    save.SetSaveBallBomb(previewBombs);
    save.SetSaveScore(round.score);
    save.SetSaveFreezeSteps(round.freezeSteps);
    save.SetSaveLost(round.lost);
    if (round.draws) save.SetSaveSeedAndDraws(round.draws->seed, round.draws->state);
    // The special mode has no levels and offers no counted props.
    if (round.mode == GameModel::Special) {
        save.SetSaveSpecialCount(std::vector<int>(round.specialCounts.begin(), round.specialCounts.end()));
        return;
    }
    save.SetSaveLevel(round.level);
    save.SetSaveLevelEliBallCount(round.levelBalls);
    save.SetSaveTempProp(std::vector<int>(round.tempProps.begin(), round.tempProps.end()));
}

std::optional<RoundState> Read(const RoundState& round) {
    std::optional<RoundBoard> board = ReadBoard(round.size);
    if (!board) return std::nullopt;
    RoundState saved = round;
    saved.board = std::move(*board);
    saved.preview = ReadPreview();
    saved.score = ReadScore();
    saved.freezeSteps = ReadFreezeSteps();
    saved.lost = ReadLost();
    saved.draws = ReadDraws();
    if (saved.mode == GameModel::Special) {
        saved.specialCounts = ReadSpecialCounts();
        return saved;
    }
    saved.level = ReadLevel();
    saved.levelBalls = ReadLevelBalls();
    const std::vector<int> props = ReadTempProps();
    for (size_t i = 0; i < props.size() && i < saved.tempProps.size(); ++i) saved.tempProps[i] = props[i];
    return saved;
}

std::optional<RoundBoard> ReadBoard(int n) {
    GameSave& save = GameSave::Instance();
    const std::vector<std::optional<int>> colours = ReadList(save.SaveMapKey);
    if (colours.empty()) return std::nullopt;
    const size_t cells = static_cast<size_t>(n) * static_cast<size_t>(n);
    if (colours.size() != cells) {
        engine::Log::Warning("saved round: " + save.SaveMapKey + " holds " + std::to_string(colours.size()) +
                             " cells, not " + std::to_string(cells) + "; the round cannot be continued");
        return std::nullopt;
    }
    const std::vector<std::optional<int>> kinds = KindsFor(save.SaveMapTypeKey, cells);
    // Start steps of another length (a round saved before they were kept) say nothing.
    std::vector<std::optional<int>> steps = ReadList(save.SaveMapStepKey);
    if (steps.size() != cells) steps.assign(cells, std::nullopt);
    RoundBoard board(cells);
    size_t placed = 0;
    for (size_t k = 0; k < cells; ++k) {
        const int x = static_cast<int>(k) % n, y = static_cast<int>(k) / n;
        const std::string where = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        // Continuing without that ball would silently change the position; the player is
        // told instead, and the stored round stays until a new one is chosen.
        if (colours[k] && *colours[k] != -1 && (*colours[k] < 0 || *colours[k] >= kColours)) {
            engine::Log::Warning("saved round: " + where + " has colour " + std::to_string(*colours[k]) +
                                 ", outside 0.." + std::to_string(kColours - 1) + "; the round cannot be continued");
            return std::nullopt;
        }
        board[k] = ToBall(colours[k], kinds[k], where);
        if (!board[k]) continue;
        ++placed;
        // Only a special kind has an age.
        if (steps[k] && *steps[k] >= 0 && board[k]->kind != SpecialBallType::Normal) board[k]->startStep = *steps[k];
        if (board[k]->kind == SpecialBallType::Bomb) {
            const int variant = PreferenceStore::GetInt(BombKey(x, y), 0);
            board[k]->bombType = variant >= 0 && variant <= 2 ? variant : 0;
        }
    }
    // A board without a ball or without a free cell leaves the player nothing to do.
    if (placed == 0 || placed == cells) {
        engine::Log::Warning("saved round: the board holds " + std::to_string(placed) + " of " + std::to_string(cells) +
                             " balls, nothing to play on; the round cannot be continued");
        return std::nullopt;
    }
    return board;
}

std::vector<RoundBall> ReadPreview() {
    GameSave& save = GameSave::Instance();
    const std::vector<std::optional<int>> colours = ReadList(save.SaveBallKey);
    const std::vector<std::optional<int>> kinds = KindsFor(save.SaveBallTypeKey, colours.size());
    // A round saved without its preview bombs' variants (an older build) gives them fresh ones.
    std::vector<std::optional<int>> bombs = ReadList(save.SaveBallBombKey);
    if (bombs.size() != colours.size()) bombs.assign(colours.size(), std::nullopt);
    std::vector<RoundBall> preview;
    for (size_t i = 0; i < colours.size(); ++i) {
        const std::string where = "preview ball " + std::to_string(i);
        if (colours[i] && *colours[i] == -1) {
            engine::Log::Warning("saved round: " + where + " is empty; left out");
            continue;
        }
        if (auto ball = ToBall(colours[i], kinds[i], where)) {
            if (ball->kind == SpecialBallType::Bomb)
                ball->bombType = bombs[i] && *bombs[i] >= 0 && *bombs[i] <= 2 ? bombs[i] : std::nullopt;
            preview.push_back(*ball);
        }
    }
    return preview;
}

int32_t ReadScore() { return AtLeast(GameSave::Instance().SaveScore(), 0, "score"); }
int32_t ReadLevel() { return AtLeast(GameSave::Instance().SaveLevel(), 1, "level"); }
int32_t ReadFreezeSteps() { return GameSave::Instance().SaveFreezeSteps(); }
bool ReadLost() { return GameSave::Instance().SaveLost(); }
int32_t ReadLevelBalls() {
    return AtLeast(GameSave::Instance().SaveLevelEliBallCount(), 0, "balls removed in the level");
}

std::optional<RoundState::Draws> ReadDraws() {
    GameSave& save = GameSave::Instance();
    const std::string seedText = save.SaveSeed(), drawsText = save.SaveDraws();
    const std::optional<uint64_t> seed = engine::ParseNumber<uint64_t>(seedText);
    const std::optional<uint64_t> state = engine::ParseNumber<uint64_t>(drawsText);
    if (seed && state) return RoundState::Draws{*seed, *state};
    if (!seedText.empty() || !drawsText.empty())
        engine::Log::Warning("saved round: its draws " + engine::Quoted(seedText) + " and " +
                             engine::Quoted(drawsText) + " do not read; the continued round draws anew");
    return std::nullopt;
}

std::vector<int> ReadTempProps() {
    GameSave& save = GameSave::Instance();
    std::vector<int> counts;
    for (const std::optional<int>& count : ReadList(save.SaveTempPropKey)) {
        if (counts.size() == 3) {
            engine::Log::Warning("saved round: " + save.SaveTempPropKey +
                                 " holds more than three counts; the rest is left out");
            break;
        }
        int32_t read = count ? AtLeast(*count, 0, "temporary prop count") : 0;
        if (read > GameLimits::kMaxPropCount) {
            engine::Log::Warning("saved round: temporary prop count " + std::to_string(read) + " read as " +
                                 std::to_string(GameLimits::kMaxPropCount));
            read = GameLimits::kMaxPropCount;
        }
        counts.push_back(read);
    }
    return counts;
}

std::array<int32_t, RoundState::kSpecialKinds> ReadSpecialCounts() {
    const std::vector<int> stored = GameSave::Instance().SaveSpecialCount();
    std::array<int32_t, RoundState::kSpecialKinds> counts{};
    for (size_t k = 0; k < counts.size() && k < stored.size(); ++k)
        counts[k] = AtLeast(stored[k], 0, "live count of special kind " + std::to_string(k));
    return counts;
}

}  // namespace SavedRound
