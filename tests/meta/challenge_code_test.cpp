// The challenge code: what it carries comes back whole, how a player may type it, and the proof
// that its check refuses every single wrong character and every swap of two neighbours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "meta/ChallengeCode.h"
#include "persist/GameLimits.h"

namespace {
using ChallengeCode::Parse;
using ChallengeCode::Problem;
using ChallengeCode::Round;

const Round kRounds[] = {
    {GameModel::Arder9x9, 0, std::nullopt},
    {GameModel::Classic9x9, 1, 0},
    {GameModel::Classic7x7, ChallengeCode::kSeedLimit - 1, GameLimits::kMaxScore},
    {GameModel::Special, 0x5A5A5A5A5Aull, 1234},
    {GameModel::Classic9x9, 987654321, std::nullopt},
    {GameModel::Special, 42, 999},
};

// The code of a round without its dashes.
std::string Plain(const Round& round) {
    std::string plain;
    for (char c : ChallengeCode::Format(round))
        if (c != '-') plain += c;
    return plain;
}

int SymbolOf(char c) { return static_cast<int>(ChallengeCode::kAlphabet.find(c)); }

// Fifteen symbols of one's own choosing, with the check character that makes them a code.
std::string WithCheck(const std::string& fifteen) {
    int interim = 0;
    for (char c : fifteen) interim = ChallengeCode::CheckStep(interim, SymbolOf(c));
    for (int check = 0; check < 32; ++check)
        if (ChallengeCode::CheckStep(interim, check) == 0)
            return fifteen + ChallengeCode::kAlphabet[static_cast<size_t>(check)];
    ADD_FAILURE() << "no check character for " << fifteen;
    return fifteen;
}

// Codes of many seeds, targets and modes, for the exhaustive proofs.
std::vector<std::string> SampleCodes() {
    std::vector<std::string> codes;
    for (const Round& round : kRounds) codes.push_back(Plain(round));
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const auto mode = static_cast<GameModel>(i % 4);
        const std::optional<int32_t> target =
            i % 3 == 0 ? std::nullopt : std::optional<int32_t>(static_cast<int32_t>((seed >> 33) % 1000000));
        codes.push_back(Plain({mode, seed >> 24, target}));
    }
    return codes;
}

TEST(ChallengeCode, WhatACodeCarriesComesBackWhole) {
    for (const Round& round : kRounds) {
        const std::string code = ChallengeCode::Format(round);
        SCOPED_TRACE(code);
        ASSERT_EQ(code.size(), 19u);
        for (size_t i = 0; i < code.size(); ++i) {
            if (i % 5 == 4)
                EXPECT_EQ(code[i], '-');
            else
                EXPECT_NE(ChallengeCode::kAlphabet.find(code[i]), std::string_view::npos);
        }
        const ChallengeCode::Reading read = Parse(code);
        ASSERT_TRUE(read.round);
        EXPECT_EQ(*read.round, round);
    }
}

TEST(ChallengeCode, TheRoundsCodeAndItsCodeToBeatDifferOnlyInTheTarget) {
    const Round running{GameModel::Special, 77, std::nullopt};
    const Round over{GameModel::Special, 77, 0};
    EXPECT_NE(ChallengeCode::Format(running), ChallengeCode::Format(over));
    EXPECT_EQ(Parse(ChallengeCode::Format(over)).round->seed, 77u);
}

TEST(ChallengeCode, RoundsWithoutACodeGetNone) {
    for (const Round& round :
         {Round{GameModel::Classic, 1, std::nullopt}, Round{GameModel::Checkpoint, 1, 3},
          Round{GameModel::Classic9x9, ChallengeCode::kSeedLimit, std::nullopt}, Round{GameModel::Classic9x9, 1, -1},
          Round{GameModel::Classic9x9, 1, GameLimits::kMaxScore + 1}})
        EXPECT_EQ(ChallengeCode::Format(round), "");
}

// The check is Damm's: its operation must be a quasigroup (each row and column a permutation)
// that is totally anti-symmetric, (c∘x)∘y = (c∘y)∘x only when x = y. Checked over all of it.
TEST(ChallengeCode, TheCheckIsATotallyAntiSymmetricQuasigroup) {
    for (int a = 0; a < 32; ++a) {
        std::vector<bool> inRow(32), inColumn(32);
        for (int b = 0; b < 32; ++b) {
            inRow[static_cast<size_t>(ChallengeCode::CheckStep(a, b))] = true;
            inColumn[static_cast<size_t>(ChallengeCode::CheckStep(b, a))] = true;
        }
        for (int v = 0; v < 32; ++v) {
            EXPECT_TRUE(inRow[static_cast<size_t>(v)]) << "row " << a;
            EXPECT_TRUE(inColumn[static_cast<size_t>(v)]) << "column " << a;
        }
    }
    for (int c = 0; c < 32; ++c)
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y)
                if (x != y) {
                    using ChallengeCode::CheckStep;
                    ASSERT_NE(CheckStep(CheckStep(c, x), y), CheckStep(CheckStep(c, y), x))
                        << c << " " << x << " " << y;
                }
}

TEST(ChallengeCode, EveryWrongCharacterIsRefused) {
    int tried = 0;
    for (const std::string& code : SampleCodes())
        for (size_t at = 0; at < code.size(); ++at)
            for (char wrong : ChallengeCode::kAlphabet) {
                if (wrong == code[at]) continue;
                std::string typed = code;
                typed[at] = wrong;
                const ChallengeCode::Reading read = Parse(typed);
                ASSERT_FALSE(read.round) << code << " read with " << typed;
                ASSERT_EQ(read.refusal.problem, Problem::Check) << typed;
                ++tried;
            }
    EXPECT_EQ(tried, 66 * 16 * 31);
}

TEST(ChallengeCode, EverySwapOfTwoNeighboursIsRefused) {
    int tried = 0;
    for (const std::string& code : SampleCodes())
        for (size_t at = 0; at + 1 < code.size(); ++at) {
            if (code[at] == code[at + 1]) continue;  // the same code
            std::string typed = code;
            std::swap(typed[at], typed[at + 1]);
            const ChallengeCode::Reading read = Parse(typed);
            ASSERT_FALSE(read.round) << code << " read with " << typed;
            ASSERT_EQ(read.refusal.problem, Problem::Check) << typed;
            ++tried;
        }
    EXPECT_GT(tried, 66 * 11);
}

TEST(ChallengeCode, APlayerMayTypeItLooselyOrPasteTheLink) {
    const Round round{GameModel::Classic7x7, 123456789, 4321};
    const std::string code = ChallengeCode::Format(round);
    std::string lower, spaced;
    for (char c : code) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        spaced += c == '-' ? std::string("  ") : std::string(1, c);
    }
    for (const std::string& typed :
         {code, lower, spaced, Plain(round), " " + code + " ", "https://lineup.example/#challenge=" + code}) {
        SCOPED_TRACE(typed);
        const ChallengeCode::Reading read = Parse(typed);
        ASSERT_TRUE(read.round);
        EXPECT_EQ(*read.round, round);
    }
    EXPECT_EQ(ChallengeCode::CodeCharacters(lower.substr(0, 7)), Plain(round).substr(0, 6));
}

TEST(ChallengeCode, WhatIsNoCodeIsRefusedWithItsReason) {
    const std::string code = Plain({GameModel::Classic9x9, 5, std::nullopt});
    struct Case {
        std::string typed;
        Problem problem;
        std::string character;
        int length;
    } cases[] = {
        {"", Problem::Empty, "", 0},
        {" - -", Problem::Empty, "", 0},
        {"O" + code.substr(1), Problem::LookAlike, "O", 0},
        {code.substr(0, 5) + "i" + code.substr(6), Problem::LookAlike, "i", 0},
        {code.substr(0, 3) + "L", Problem::LookAlike, "L", 0},
        {"u", Problem::LookAlike, "u", 0},
        {code.substr(0, 8) + "#" + code.substr(8), Problem::Character, "#", 0},
        {code.substr(0, 2) + "é", Problem::Character, "é", 0},
        {code.substr(0, 15), Problem::Length, "", 15},
        {code + "7", Problem::Length, "", 17},
        // The check holds but the format is one this build does not know.
        {WithCheck("8" + code.substr(1, 14)), Problem::Unknown, "", 0},
        // The check holds but the score to beat is past any score.
        {WithCheck("4ZZZZZZ" + code.substr(7, 8)), Problem::Unknown, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const ChallengeCode::Reading read = Parse(c.typed);
        ASSERT_FALSE(read.round);
        EXPECT_EQ(read.refusal.problem, c.problem);
        EXPECT_EQ(read.refusal.character, c.character);
        EXPECT_EQ(read.refusal.length, c.length);
    }
}

TEST(ChallengeCode, ARefusalTellsThePlayerWhatToType) {
    struct English {
        std::vector<std::string> saved = engine::Resources::Roots();
        English() {
            engine::Resources::SetRoots({LINEUP_ASSET_DIR});
            engine::TextTable::Load("en");
        }
        ~English() {
            engine::TextTable::Load(engine::TextTable::kDefaultLanguage);
            engine::Resources::SetRoots(saved);
        }
    } english;
    EXPECT_EQ(ChallengeCode::RefusalText(Parse("o").refusal), "Codes have no letter o: type 0 instead.");
    EXPECT_EQ(ChallengeCode::RefusalText(Parse("L").refusal), "Codes have no letter L: type 1 instead.");
    EXPECT_EQ(ChallengeCode::RefusalText(Parse("U").refusal), "Codes have no letter U: type V instead.");
    EXPECT_NE(ChallengeCode::RefusalText(Parse("12345").refusal).find('5'), std::string::npos);
    EXPECT_NE(ChallengeCode::RefusalText(Parse("12+").refusal).find('+'), std::string::npos);
}

}  // namespace
