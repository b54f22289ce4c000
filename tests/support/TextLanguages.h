#pragma once
// The languages the game plays in are the text tables of the assets' Texts folder; the tests
// that walk every language take them from there, so a new table is tested without a line
// of test code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TextTable.h"

#ifndef LINEUP_ASSET_DIR
#define LINEUP_ASSET_DIR "assets"
#endif

namespace text_languages {

// Every table's language, the default first, then the others by code.
inline std::vector<std::string> All() {
    std::vector<std::string> codes;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(LINEUP_ASSET_DIR) / "Texts", error))
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        const bool aFirst = a == engine::TextTable::kDefaultLanguage, bFirst = b == engine::TextTable::kDefaultLanguage;
        return aFirst != bFirst ? aFirst : a < b;
    });
    return codes;
}

// A language as a test case's name allows: "zh_Hans", "pt_BR".
inline std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

}  // namespace text_languages
