#include "app/SpecialDump.h"

#include "balls/SpecialBall.h"

nlohmann::json SpecialDump(const RoundState* round) {
    if (!round || round->size == 0 || round->mode != GameModel::Special) return nullptr;
    nlohmann::json live = nlohmann::json::object();
    for (size_t k = 0; k < RoundState::kSpecialKinds; ++k)
        live[SpecialBall::KindName(static_cast<SpecialBallType>(k))] = round->specialCounts[k];
    // Rows top to bottom like the board's: the variant of each bomb, -1 elsewhere.
    nlohmann::json bombs = nlohmann::json::array();
    for (int y = 0; y < round->size; ++y) {
        nlohmann::json row = nlohmann::json::array();
        for (int x = 0; x < round->size; ++x) {
            const std::optional<RoundBall>& ball = round->At(x, y);
            row.push_back(ball && ball->kind == SpecialBallType::Bomb ? ball->bombType.value_or(0) : -1);
        }
        bombs.push_back(row);
    }
    return {
        {"step", round->gameStep}, {"last_special_step", round->lastSpecialStep}, {"live", live}, {"bomb_type", bombs}};
}
