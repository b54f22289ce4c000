// The language the game speaks: the setting `language` chooses the table every player text
// comes from, in prefabs and in code alike (an unknown language plays in the default texts and
// says so in the log); as shipped the player's choice in the settings does, or else the
// system's locale. A choice switches every text at once and is kept.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "persist/GameSave.h"
#include "support/ScreenCases.h"
#include "support/TestGame.h"
#include "support/TextLanguages.h"

namespace {

const std::string kPanel = "UI_LoginPage/obj_privaceAndAgreement/Panel/";

struct LanguageCase {
    const char* language;  // nullptr: the setting as shipped
    const char* acceptLabel;
    const char* refusal;  // the failure text code writes
    bool fallsBack;
};

TEST(Language, TheSettingChoosesTheTableForPrefabsAndCode) {
    const LanguageCase cases[] = {
        {nullptr, "同意", "请先同意用户协议", false},
        {"en", "Agree", "Please accept the terms first", false},
        {"tlh", "同意", "请先同意用户协议", true},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language ? c.language : "as shipped");
        TestGame::Setup setup;
        if (c.language) setup.settings["language"] = c.language;
        TestGame game(setup);
        EXPECT_EQ(game.TextAt(kPanel + "btn_accept/Text"), c.acceptLabel);
        game.Tap(kPanel + "btn_accept");
        EXPECT_EQ(game.TextAt("Toast/Text"), c.refusal);
        EXPECT_EQ(engine::Log::Recent().find("falls back to the default texts") != std::string::npos, c.fallsBack)
            << engine::Log::Recent();
        EXPECT_EQ(engine::Log::Recent().find("is not in the"), std::string::npos) << "a key is missing";
    }
}

TEST(Language, AnEnglishSystemPlaysInEnglishAndTheSettingForcesChinese) {
    struct GameCase {
        const char* locale;
        const char* setting;  // nullptr: as shipped
        const char* acceptLabel;
    };
    const GameCase cases[] = {
        {"en_US.UTF-8", nullptr, "Agree"},
        {"zh_CN.UTF-8", nullptr, "同意"},
        {"", nullptr, "同意"},
        {"C.UTF-8", nullptr, "同意"},
        {"fr_FR.UTF-8", nullptr, "Accepter"},
        {"it_IT.UTF-8", nullptr, "Agree"},  // a language without a table plays in English
        {"zh_TW.UTF-8", nullptr, "同意"},
        {"ja_JP.UTF-8", nullptr, "同意する"},
        {"ko_KR.UTF-8", nullptr, "동의"},
        {"en_US.UTF-8", "zh-Hans", "同意"},
        {"zh_CN.UTF-8", "en", "Agree"},
    };
    for (const GameCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " / " + (c.setting ? c.setting : "as shipped"));
        TestGame::Setup setup;
        setup.locale = c.locale;
        if (c.setting) setup.settings["language"] = c.setting;
        TestGame game(setup);
        EXPECT_EQ(game.TextAt(kPanel + "btn_accept/Text"), c.acceptLabel);
    }
}

// A text as a table of the assets holds it.
std::string TableText(const std::string& language, const std::string& key) {
    std::ifstream in(std::filesystem::path(LINEUP_ASSET_DIR) / "Texts" / (language + ".json"));
    const auto table = nlohmann::json::parse(in, nullptr, false);
    return table.is_object() ? table.value(key, std::string()) : std::string();
}

// Every table plays under a locale of its language: its own code, as a browser names it.
class StartingUnderALocale : public ::testing::TestWithParam<std::string> {};

TEST_P(StartingUnderALocale, ShowsTheGameInItsLanguage) {
    const std::string& language = GetParam();
    TestGame::Setup setup;
    setup.locale = language;
    TestGame game(setup);
    EXPECT_EQ(game.TextAt(kPanel + "btn_accept/Text"), TableText(language, "login.accept"));
    EXPECT_EQ(game.Dump()["language"], language);
    EXPECT_EQ(game.Dump()["language_choice"], "auto");
}

INSTANTIATE_TEST_SUITE_P(EveryTable, StartingUnderALocale, ::testing::ValuesIn(text_languages::All()),
                         text_languages::CaseName);

// A data folder two games share in turn, gone at the end.
struct SharedFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("lineup-language-" + std::to_string(getpid()) + "-" + std::to_string(Next()));
    SharedFolder() { std::filesystem::create_directories(path); }
    ~SharedFolder() { std::filesystem::remove_all(path); }
    static int Next() {
        static std::atomic<int> counter{0};
        return counter++;
    }
};

// A start after the agreement was accepted once: the host logs the player in.
void LogInAgain(TestGame& game) {
    game.ReportLogin();
    game.Advance(3);
}

void ChooseInTheSettings(TestGame& game, const std::string& choice) {
    game.Tap("UI_Setting/BG/LanguageBtn");
    game.Tap("UI_Language/BG/List/Choice_" + choice);
}

TEST(Language, AChoiceInTheSettingsSwitchesEveryTextAtOnceAndIsKept) {
    SharedFolder folder;
    TestGame::Setup setup = TestGame::Setup::InFolder(folder.path);
    setup.locale = "en_US.UTF-8";
    {
        TestGame game(setup);
        screen_cases::Lobby(game, "SettingBtn");
        EXPECT_EQ(game.TextAt("UI_Setting/BG/LanguageBtn/Value"), "System");
        ChooseInTheSettings(game, "ja");
        // The list, the settings and the lobby under them, prefab texts and code's alike.
        EXPECT_EQ(game.TextAt("UI_Language/BG/Title/Text"), TableText("ja", "language.title"));
        EXPECT_EQ(game.TextAt("UI_Language/BG/List/Choice_auto/Text"), TableText("ja", "language.system"));
        EXPECT_EQ(game.TextAt("UI_Language/BG/List/Choice_en/Text"), "English") << "each language in its own name";
        EXPECT_TRUE(game.IsActive("UI_Language/BG/List/Choice_ja/Tick"));
        EXPECT_FALSE(game.IsActive("UI_Language/BG/List/Choice_auto/Tick"));
        EXPECT_EQ(game.TextAt("UI_Setting/BG/Title/Text"), TableText("ja", "setting.title"));
        EXPECT_EQ(game.TextAt("UI_Setting/BG/LanguageBtn/Value"), "日本語");
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/SettingBtn/Label"), TableText("ja", "lobby.settings"));
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/ShopBtn/text_freeGold"), TableText("ja", "lobby.video"));
        const nlohmann::json dump = game.Dump();
        EXPECT_EQ(dump["language"], "ja");
        EXPECT_EQ(dump["language_choice"], "ja");
        EXPECT_FALSE(engine::PreferenceStore::HasPendingWrites()) << "the choice is committed at once";
        game.Restart();
        LogInAgain(game);
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/SettingBtn/Label"), TableText("ja", "lobby.settings")) << "over the locale";
    }
    // The command line's setting still wins, for tests and scripts; the choice stays stored.
    setup.settings["language"] = "ko";
    {
        TestGame game(setup);
        LogInAgain(game);
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/SettingBtn/Label"), TableText("ko", "lobby.settings"));
        EXPECT_EQ(game.Dump()["language_choice"], "ja");
    }
    setup.settings.erase("language");
    {
        TestGame game(setup);
        LogInAgain(game);
        game.Tap("UI_Lobby/BG/SettingBtn");
        ChooseInTheSettings(game, "auto");
        EXPECT_EQ(game.TextAt("UI_Setting/BG/LanguageBtn/Value"), "System") << "the locale speaks again";
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/SettingBtn/Label"), "Settings");
        game.Restart();
        LogInAgain(game);
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/SettingBtn/Label"), "Settings");
        EXPECT_EQ(game.Dump()["language_choice"], "auto");
    }
}

// The numbers a screen shows are written as the language writes them (its table's number.form).
TEST(Language, TheLobbysGoldIsWrittenInTheLanguagesForm) {
    const std::pair<const char*, const char*> cases[] = {{"zh-Hans", "123456"}, {"en", "123,456"}, {"ja", "123,456"}};
    for (const auto& [language, shown] : cases) {
        SCOPED_TRACE(language);
        TestGame::Setup setup;
        setup.settings["language"] = language;
        TestGame game(setup);
        game.AcceptAgreementAndLogIn();
        GameSave::Instance().SetGold(123456);
        engine::PreferenceStore::Save();
        game.Restart();
        LogInAgain(game);
        EXPECT_EQ(game.TextAt("UI_Lobby/BG/Gold/GoldValueText"), shown);
    }
}

// A stored choice whose table is gone (or was never there) follows the system, says so in the
// log, and the settings show "System".
TEST(Language, AStoredChoiceWithoutATableFollowsTheSystem) {
    TestGame::Setup setup;
    setup.locale = "en_US.UTF-8";
    TestGame game(setup);
    game.AcceptAgreementAndLogIn();
    engine::PreferenceStore::SetString("languageChoice", "../tlh");
    engine::PreferenceStore::Save();
    game.Restart();
    EXPECT_NE(engine::Log::Recent().find("the chosen language \"../tlh\" has no text table"), std::string::npos)
        << engine::Log::Recent();
    LogInAgain(game);
    game.Tap("UI_Lobby/BG/SettingBtn");
    EXPECT_EQ(game.TextAt("UI_Lobby/BG/SettingBtn/Label"), "Settings");
    EXPECT_EQ(game.TextAt("UI_Setting/BG/LanguageBtn/Value"), "System");
    game.Tap("UI_Setting/BG/LanguageBtn");
    EXPECT_TRUE(game.IsActive("UI_Language/BG/List/Choice_auto/Tick"));
}

}  // namespace
