// The text table: lookup by key, placeholders, and what the player sees when a table or a key
// is missing — the default table, or the key itself, never an empty label or a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Resources;
using engine::TextTable;
namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class TextTableTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        savedRoots = Resources::Roots();
        folder = fs::temp_directory_path() / ("lineup_texts_" + std::to_string(getpid()));
        fs::create_directories(folder / "Texts");
        WriteTable(TextTable::kDefaultLanguage, R"({"greeting": "你好", "level": "等级{level}"})");
        Resources::SetRoots({folder.string()});
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        Resources::SetRoots(savedRoots);
        TextTable::Load(TextTable::kDefaultLanguage);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        SceneTest::TearDown();
    }
    void WriteTable(const std::string& language, const std::string& content) {
        std::ofstream(folder / "Texts" / (language + ".json")) << content;
    }

    std::vector<std::string> savedRoots;
    fs::path folder;
};

TEST_F(TextTableTest, MissingKeyShowsTheKeyAndWarnsOnce) {
    EXPECT_EQ(TextTable::Get("greeting"), "你好");
    EXPECT_EQ(TextTable::Get("shop.title"), "shop.title");
    EXPECT_EQ(TextTable::Get("shop.title"), "shop.title");
    EXPECT_EQ(TextTable::Format("shop.title", {{"gold", "5"}}), "shop.title");
    EXPECT_EQ(Count(engine::Log::Recent(), "\"shop.title\" is not in the zh-Hans table"), 1u);
}

TEST_F(TextTableTest, FormatFillsEveryPlaceholderInTheTranslationsOrder) {
    WriteTable("en", R"x({"level": "Level {level}", "reward": "{count}x {seed} ({seed})"})x");
    TextTable::Load("en");
    EXPECT_EQ(TextTable::Format("level", {{"level", "12"}}), "Level 12");
    EXPECT_EQ(TextTable::Format("reward", {{"seed", "Tomato"}, {"count", "2"}}), "2x Tomato (Tomato)");
    // A value that itself looks like a placeholder is written as it is, not filled again.
    EXPECT_EQ(TextTable::Format("level", {{"level", "{level}"}}), "Level {level}");
    EXPECT_EQ(TextTable::Format("reward", {{"seed", "{count}"}, {"count", "2"}}), "2x {count} ({count})");
    // An unknown placeholder name leaves the text untouched.
    EXPECT_EQ(TextTable::Format("level", {{"score", "1"}}), "Level {level}");
}

TEST_F(TextTableTest, ABrokenOrMissingTableFallsBackToTheDefault) {
    struct Case {
        const char* language;
        const char* content;  // nullptr: no file
        const char* logged;
    };
    const Case cases[] = {
        {"fr", nullptr, "text table Texts/fr.json not found"},
        {"broken", R"({"greeting": "Hel)", "text table Texts/broken.json is not a JSON object of texts"},
        {"list", R"(["greeting", "Hello"])", "text table Texts/list.json is not a JSON object of texts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        if (c.content) WriteTable(c.language, c.content);
        engine::Log::ClearRecent();
        TextTable::Load(c.language);
        EXPECT_EQ(TextTable::Language(), TextTable::kDefaultLanguage);
        EXPECT_EQ(TextTable::Get("greeting"), "你好");
        EXPECT_NE(engine::Log::Recent().find(c.logged), std::string::npos) << engine::Log::Recent();
        EXPECT_NE(
            engine::Log::Recent().find("language " + std::string(c.language) + " falls back to the default texts"),
            std::string::npos);
    }
}

TEST_F(TextTableTest, AnEntryThatIsNoTextIsLeftOutAndTheRestIsRead) {
    WriteTable("en", R"({"greeting": "Hello", "level": 3})");
    TextTable::Load("en");
    EXPECT_EQ(TextTable::Language(), "en");
    EXPECT_EQ(TextTable::Get("greeting"), "Hello");
    EXPECT_EQ(TextTable::Get("level"), "level");
    EXPECT_NE(engine::Log::Recent().find("Texts/en.json: \"level\" is not a text; left out"), std::string::npos);
}

TEST_F(TextTableTest, WithoutAnyTableEveryTextShowsItsKey) {
    fs::remove(folder / "Texts" / (std::string(TextTable::kDefaultLanguage) + ".json"));
    TextTable::Load("en");
    EXPECT_EQ(TextTable::Get("greeting"), "greeting");
    EXPECT_NE(engine::Log::Recent().find("no default text table either"), std::string::npos);
}

TEST_F(TextTableTest, NewResourceRootsAreReadAgain) {
    EXPECT_EQ(TextTable::Get("greeting"), "你好");
    WriteTable(TextTable::kDefaultLanguage, R"({"greeting": "您好"})");
    EXPECT_EQ(TextTable::Get("greeting"), "你好");  // read once, not on every lookup
    Resources::SetRoots({folder.string()});
    EXPECT_EQ(TextTable::Get("greeting"), "您好");
}

TEST_F(TextTableTest, PrefabTextsNameTheirKeyAndFillTheirPlaceholders) {
    const auto data = nlohmann::json::parse(R"({"name": "Panel", "children": [
        {"name": "Hello", "components": [{"type": "Text", "textKey": "greeting"}]},
        {"name": "Level", "components": [{"type": "Text", "textKey": "level", "textArgs": {"level": 1}}]},
        {"name": "Lost", "components": [{"type": "Text", "textKey": "lobby.lost"}]},
        {"name": "Score", "components": [{"type": "Text", "text": "0"}]}]})");
    engine::Node* panel = Resources::Instantiate(data, root());
    ASSERT_NE(panel, nullptr);
    auto text = [&](const char* path) { return panel->Find(path)->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(text("Hello"), "你好");
    EXPECT_EQ(text("Level"), "等级1");
    EXPECT_EQ(text("Lost"), "lobby.lost");
    EXPECT_EQ(text("Score"), "0");
}

// When the language changes, a text of the table is read again in the new one, with its values,
// inactive or not; a text that code wrote itself stays as it was.
TEST_F(TextTableTest, KeyedTextsAreReadAgainInTheNewLanguageAndCodesOwnStay) {
    WriteTable("en", R"({"greeting": "Hello", "level": "Level {level}"})");
    const auto data = nlohmann::json::parse(R"({"name": "Panel", "children": [
        {"name": "Hello", "active": false, "components": [{"type": "Text", "textKey": "greeting"}]},
        {"name": "Level", "components": [{"type": "Text", "textKey": "level", "textArgs": {"level": 1}}]},
        {"name": "Typed", "components": [{"type": "Text", "textKey": "greeting"}]},
        {"name": "Set", "components": [{"type": "Text"}]}]})");
    engine::Node* panel = Resources::Instantiate(data, root());
    ASSERT_NE(panel, nullptr);
    auto text = [&](const char* path) { return panel->Find(path)->GetComponent<engine::Text>(); };
    text("Typed")->SetText("12");
    text("Set")->SetTextKey("level", {{"level", "7"}});
    TextTable::Load("en");
    engine::RereadTexts(*panel);
    EXPECT_EQ(text("Hello")->text(), "Hello");
    EXPECT_EQ(text("Level")->text(), "Level 1");
    EXPECT_EQ(text("Typed")->text(), "12");
    EXPECT_EQ(text("Set")->text(), "Level 7");
    EXPECT_EQ(text("Typed")->textKey(), "");
}

// Numbers take the marks of the table's sample of 12345.6; four digits stay whole, and a
// sample that is no such number, or none, writes them plainly and says so.
TEST_F(TextTableTest, NumbersAreWrittenInTheFormOfTheTablesSample) {
    struct Case {
        const char* form;  // nullptr: the table gives none
        long long number;
        const char* whole;
        const char* fraction;  // of "1.2"
        bool warns;
    };
    const Case cases[] = {
        {"12,345.6", 1234567, "1,234,567", "1.2", false},
        {"12.345,6", 12345, "12.345", "1,2", false},
        {"12\u202f345,6", -1234567, "-1\u202f234\u202f567", "1,2", false},
        {"12,345.6", 9999, "9999", "1.2", false},
        {"12,345.6", -12345, "-12,345", "1.2", false},
        {"12345.6", 1234567, "1234567", "1.2", false},
        {"12345", 12345, "12345", "1.2", true},
        {"1.2.3", 12345, "12345", "1.2", true},
        {"12,3456", 12345, "12345", "1.2", true},
        {nullptr, 12345, "12345", "1.2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form ? c.form : "no form");
        nlohmann::json table = {{"greeting", "Hello"}};
        if (c.form) table["number.form"] = nlohmann::json::parse(std::string("\"") + c.form + "\"");
        WriteTable("en", table.dump());
        engine::Log::ClearRecent();
        TextTable::Load("en");
        EXPECT_EQ(TextTable::Number(c.number), c.whole);
        EXPECT_EQ(TextTable::Decimal("1.2"), c.fraction);
        EXPECT_EQ(engine::Log::Recent().find("number.form") != std::string::npos, c.warns) << engine::Log::Recent();
    }
}

}  // namespace
