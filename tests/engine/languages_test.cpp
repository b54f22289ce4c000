// Which table a system's locale plays in, and how the setting, the player's choice and the
// locale rank; and that the languages are the tables found in the Texts folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/Languages.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"

#ifndef LINEUP_ASSET_DIR
#define LINEUP_ASSET_DIR "assets"
#endif

namespace {

using engine::LanguageOfLocale;
using engine::LanguageOfLocales;

const std::vector<std::string> kCodes = {"zh-Hans", "de", "en", "ja", "ko", "pt-BR", "zh-Hant"};

TEST(Languages, ALocaleAsksForItsLanguagesTableAndEnglishWhenThereIsNone) {
    struct Case {
        const char* locale;
        const char* language;  // "": the game's default
    };
    const Case cases[] = {
        {"en_US.UTF-8", "en"},
        {"en_GB", "en"},
        {"en", "en"},
        {"en_US@euro", "en"},
        {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"zh-Hans-CN", "zh-Hans"},
        {"zh_TW.UTF-8", "zh-Hant"},
        {"zh_HK.Big5", "zh-Hant"},
        {"zh-MO", "zh-Hant"},
        {"zh-Hant", "zh-Hant"},
        {"zh-Hant-HK", "zh-Hant"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt", "pt-BR"},
        {"pt_PT", "pt-BR"},
        {"pt-br", "pt-BR"},
        {"ja_JP.UTF-8", "ja"},
        {"ko_KR.eucKR", "ko"},
        {"de_AT@euro", "de"},
        {"DE", "de"},
        {"fr_FR.UTF-8", "en"},
        {"eng", "en"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"_US", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageOfLocale(c.locale, kCodes), c.language);
    }
    EXPECT_EQ(LanguageOfLocale("fr_FR", {"zh-Hans"}), "") << "without an English table the default plays";
}

TEST(Languages, TheFirstPreferredLocaleWithATableWins) {
    EXPECT_EQ(LanguageOfLocales({"eu-ES", "ja-JP", "ko"}, kCodes), "ja");
    EXPECT_EQ(LanguageOfLocales({"C", "ko-KR"}, kCodes), "ko");
    EXPECT_EQ(LanguageOfLocales({"eu-ES", "fr"}, kCodes), "en");
    EXPECT_EQ(LanguageOfLocales({"C"}, kCodes), "");
    EXPECT_EQ(LanguageOfLocales({}, kCodes), "");
}

TEST(Languages, TheSettingWinsThenTheChoiceThenTheLocale) {
    struct Case {
        const char* setting;
        const char* choice;
        std::vector<std::string> locales;
        const char* language;
    };
    const Case cases[] = {
        {"en", "ja", {"ko_KR"}, "en"},     {"tlh", "ja", {}, "tlh"},  // the table falls back and says so
        {"auto", "ja", {"ko_KR"}, "ja"},   {"", "zh-hant", {"ko_KR"}, "zh-Hant"},
        {"auto", "auto", {"ko_KR"}, "ko"}, {"auto", "", {"fr_FR"}, "en"},
        {"auto", "auto", {}, "zh-Hans"},   {"auto", "auto", {"C"}, "zh-Hans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " / " + c.choice);
        EXPECT_EQ(engine::ChooseLanguage(c.setting, c.choice, c.locales, kCodes), c.language);
    }
}

TEST(Languages, AChoiceWhoseTableWentFollowsTheLocaleAndSaysSo) {
    engine::Log::ClearRecent();
    EXPECT_EQ(engine::ChooseLanguage("auto", "vi", {"ja_JP"}, kCodes), "ja");
    EXPECT_NE(engine::Log::Recent().find("\"vi\" has no text table"), std::string::npos) << engine::Log::Recent();
}

// Each table in the Texts folder is a language, named in its own words; the default first.
TEST(Languages, TheLanguagesAreTheTablesInTheTextsFolder) {
    struct Roots {
        std::vector<std::string> saved = engine::Resources::Roots();
        Roots() { engine::Resources::SetRoots({LINEUP_ASSET_DIR}); }
        ~Roots() { engine::Resources::SetRoots(saved); }
    } roots;
    const std::vector<engine::Language> languages = engine::AvailableLanguages();
    size_t tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(LINEUP_ASSET_DIR) / "Texts"))
        tables += entry.path().extension() == ".json";
    ASSERT_EQ(languages.size(), tables);
    EXPECT_EQ(languages.front().code, engine::TextTable::kDefaultLanguage);
    EXPECT_EQ(languages.front().name, "简体中文");
    for (const engine::Language& language : languages) {
        EXPECT_NE(language.name, language.code) << language.code << " does not name itself";
        EXPECT_EQ(LanguageOfLocale(language.code, engine::LanguageCodes()), language.code)
            << "a locale of the table's own code plays in it";
    }
    EXPECT_TRUE(
        std::is_sorted(languages.begin() + 1, languages.end(), [](auto& a, auto& b) { return a.code < b.code; }));
}

}  // namespace
