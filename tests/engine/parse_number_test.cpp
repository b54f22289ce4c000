// Numbers read from text the game did not write: the whole text is one decimal number of the
// type asked for, or it reads as nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/ParseNumber.h"

namespace {

using engine::NumberRules;
using engine::ParseNumber;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(ParseNumber, ReadsTheWholeTextAsOneWholeNumber) {
    struct Case {
        const char* text;
        NumberRules rules;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"42", {}, 42},
        {"-7", {}, -7},
        {"0", {}, 0},
        {"007", {}, 7},
        {"", {}, std::nullopt},
        {"-", {}, std::nullopt},
        {" 5", {}, std::nullopt},
        {"5 ", {}, std::nullopt},
        {"5x", {}, std::nullopt},
        {"2.5", {}, std::nullopt},
        {"0x10", {}, std::nullopt},
        {"+5", {}, std::nullopt},
        {"+5", {.leadingPlus = true}, 5},
        {"+", {.leadingPlus = true}, std::nullopt},
        {"+-5", {.leadingPlus = true}, std::nullopt},
        {"++5", {.leadingPlus = true}, std::nullopt},
        {"2147483647", {}, kMax},
        {"2147483648", {}, std::nullopt},
        {"-2147483649", {}, std::nullopt},
        {"99999999999999999999", {.clampToRange = true}, kMax},
        {"-99999999999999999999", {.clampToRange = true}, kMin},
        {"+99999999999999999999", {.leadingPlus = true, .clampToRange = true}, kMax},
        {"99999999999999999999x", {.clampToRange = true}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" plus " + std::to_string(c.rules.leadingPlus) + " clamp " +
                     std::to_string(c.rules.clampToRange));
        EXPECT_EQ(ParseNumber<int>(c.text, c.rules), c.expected);
    }
}

TEST(ParseNumber, AFloatingNumberMustBeFinite) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"2.5", 2.5},          {"-0.25", -0.25},      {"1e3", 1000.0},         {"3", 3.0},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e999", std::nullopt}, {"1.5s", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseNumber<double>(c.text), c.expected);
    }
}

TEST(ParseNumber, AnUnsignedTypeTakesNoSign) {
    EXPECT_EQ(ParseNumber<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(ParseNumber<uint64_t>("-1"), std::nullopt);
}

}  // namespace
