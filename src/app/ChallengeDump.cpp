#include "app/ChallengeDump.h"

#include "board/GameDefine.h"
#include "board/PlayedChallenge.h"
#include "board/Round.h"

nlohmann::json ChallengeDump(bool inRound, bool over) {
    if (!inRound) return nullptr;
    const std::optional<ChallengeCode::Round>& challenge = PlayedChallenge::Current();
    const std::string code =
        over ? PlayedChallenge::CodeToBeat(Round::Instance().State().score) : PlayedChallenge::RoundCode();
    return {{"code", code.empty() ? nlohmann::json(nullptr) : nlohmann::json(code)},
            {"target", challenge && challenge->target ? nlohmann::json(*challenge->target) : nlohmann::json(nullptr)},
            {"mode", GameModelName(GameDefine::model)}};
}
