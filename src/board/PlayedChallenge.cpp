/*
 * Holds at most one challenge for the whole process and builds codes from the current mode and the
 * draws' seed, not from the held challenge.
 */
#include "board/PlayedChallenge.h"

#include "board/GameDefine.h"
#include "board/RoundDraws.h"

namespace PlayedChallenge {
namespace {
std::optional<ChallengeCode::Round>& Held() {
    static std::optional<ChallengeCode::Round> challenge;
    return challenge;
}
}  // namespace

const std::optional<ChallengeCode::Round>& Current() { return Held(); }
void Set(std::optional<ChallengeCode::Round> challenge) { Held() = challenge; }

std::string RoundCode() {
    if (!ChallengeCode::HasCodes(GameDefine::model)) return {};
    return ChallengeCode::Format({GameDefine::model, RoundDraws::Seed(), std::nullopt});
}

// The seed is read at the call, so the code must be taken before the draws start again.
std::string CodeToBeat(int32_t score) {
    if (!ChallengeCode::HasCodes(GameDefine::model)) return {};
    return ChallengeCode::Format({GameDefine::model, RoundDraws::Seed(), score});
}

}  // namespace PlayedChallenge
