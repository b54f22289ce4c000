#include "ui/LevelTexts.h"

#include <cstdio>

#include "board/GameLevel.h"
#include "engine/TextTable.h"

namespace LevelTexts {

namespace {
template <class L>
float MultipleOf(const L& level) {
    if constexpr (requires { level.GetScoreMultiple(); })
        return level.GetScoreMultiple();
    else
        return static_cast<float>(level.CurLevel()) * 0.2f + 1.0f;
}
}  // namespace

float ScoreMultiple() { return MultipleOf(GameLevel::Instance()); }

std::string Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return engine::TextTable::Decimal(text);
}

const char* ModeNameKey(GameModel mode) {
    switch (mode) {
        case GameModel::Arder9x9:
            return "lobby.challenge_9x9";
        case GameModel::Classic7x7:
            return "lobby.classic_7x7";
        case GameModel::Special:
            return "lobby.special";
        default:
            return "lobby.classic_9x9";
    }
}

}  // namespace LevelTexts
