#include "ui/LevelTexts.h"

#include <cstdio>

#include "board/GameLevel.h"

namespace LevelTexts {

namespace {
template <class L>
float MultipleOf(const L& level) {
    if constexpr (requires { level.GetScoreMultiple(); })
        return level.GetScoreMultiple();
    else
        return static_cast<float>(level.CurLevel) * 0.2f + 1.0f;
}
}  // namespace

float ScoreMultiple() { return MultipleOf(GameLevel::Instance()); }

std::string Decimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace LevelTexts
