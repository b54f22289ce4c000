// Every text of every screen fits the box it is laid out in, in every language of the text
// tables (and a table in a Latin or Cyrillic script leaves no Chinese untranslated):
// a one-line label stays one line and no wider than its box, a wrapped text stays within
// its box's height. Measured with the face and the line breaking the renderer uses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/LineBreaking.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "support/ScreenCases.h"
#include "support/TestGame.h"
#include "support/TextLanguages.h"
#include "ui/UIManager.h"

namespace {

using screen_cases::ScreenCase;

// A language's face at each size and weight, opened once for the whole test.
class Faces {
public:
    explicit Faces(const std::string& language) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
        // Nothing else in the test process asks fontconfig, so its caches go again at once.
        file_ = engine::sdl::LocateFont(language, true);
    }
    ~Faces() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    bool ready() const { return file_.has_value(); }

    TTF_Font* Get(int size, bool bold) {
        TTF_Font*& font = fonts_[{size, bold}];
        if (!font) {
            font = TTF_OpenFontIndex(file_->path.c_str(), size, file_->index);
            if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        }
        return font;
    }

private:
    std::optional<engine::sdl::FontFile> file_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

float Width(TTF_Font* font, std::string_view run) {
    int width = 0;
    TTF_SizeUTF8(font, std::string(run).c_str(), &width, nullptr);
    return static_cast<float>(width);
}

// What is wrong with how a text sits in its box, drawn at the canvas's scale in the window
// (the renderer rasterizes each text at its size in pixels, so rounding may break a line
// differently on a small screen); empty when it fits.
std::string Misfit(Faces& faces, const engine::Text& text, engine::Vec2 designBox, float scale) {
    TTF_Font* font = faces.Get(std::max(2, static_cast<int>(std::lround(text.fontSize * scale))), text.bold);
    if (!font) return {};
    const engine::Vec2 box{std::round(designBox.x * scale), designBox.y * scale};
    const float slack = 2.0f + text.outlineWidth * 2.0f * scale;  // the outline's rim may pass the box
    const float lineHeight = static_cast<float>(engine::LineStep(static_cast<int>(std::lround(text.fontSize * scale))));
    const auto measure = [font](std::string_view run) { return Width(font, run); };
    if (!text.wrap) {
        for (const std::string& line : engine::SplitAtNewlines(text.text()))
            if (Width(font, line) > box.x + slack)
                return "is " + std::to_string(std::lround(Width(font, line))) + " wide in a box of " +
                       std::to_string(std::lround(box.x));
        return {};
    }
    const std::vector<std::string> lines = engine::BreakLines(text.text(), box.x, measure);
    for (const std::string& line : lines)
        if (Width(font, line) > box.x + slack) return "has a word wider than its box: " + line;
    const bool oneLineBox = box.y < lineHeight * 1.8f;
    const size_t expected = oneLineBox ? 1 : static_cast<size_t>(std::floor((box.y + lineHeight * 0.5f) / lineHeight));
    if (lines.size() > std::max<size_t>(expected, 1))
        return "takes " + std::to_string(lines.size()) + " lines in a box of " + std::to_string(std::lround(box.y)) +
               " (room for " + std::to_string(std::max<size_t>(expected, 1)) + ")";
    return {};
}

// Whether a text holds a Chinese character (the CJK blocks and the full-width forms).
bool HasChinese(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0xE0 || lead >= 0xF0 || i + 2 >= text.size()) continue;
        const unsigned code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) return true;
        i += 2;
    }
    return false;
}

// A Latin-script table holds no Chinese left untranslated; the Chinese and Japanese ones may.
bool WritesInChinese(const std::string& language) { return language.rfind("zh", 0) == 0 || language == "ja"; }

// The face of the language, opened once for the whole process, whichever case comes first.
Faces& FacesOf(const std::string& language) {
    static std::map<std::string, std::unique_ptr<Faces>> faces;
    auto& entry = faces[language];
    if (!entry) entry = std::make_unique<Faces>(language);
    return *entry;
}

class TextFit : public ::testing::TestWithParam<screen_cases::Window> {};

TEST_P(TextFit, EveryTextOfEveryScreenFitsItsBox) {
    const std::string& language = GetParam().language;
    Faces& faces = FacesOf(language);
    if (!faces.ready())
        GTEST_SKIP() << "no face for " << language << " on this machine (fonts-noto-cjk, fonts-noto-core)";
    screen_cases::ForEachScreenIn(GetParam(), [&faces](TestGame&, const ScreenCase& c, const std::string& language,
                                                       screen_cases::WindowSize size) {
        engine::Node* screen = nullptr;
        for (const char* canvas : {"Canvas", "Canvas1"})
            if (engine::Node* parent = engine::Scene::Current()->root()->FindChild(canvas); parent && !screen)
                screen = parent->FindChild(screen_cases::ScreenName(c));
        ASSERT_NE(screen, nullptr);
        const engine::Vec2 canvas = engine::Scene::Current()->canvasSize();
        const float windowScale = std::min(size.width / canvas.x, size.height / canvas.y);
        screen->VisitActive([&](engine::Node& node) {
            const auto* text = node.GetComponent<engine::Text>();
            if (!text || !text->enabled() || text->text().empty()) return;
            // A language picker names each language in its own words and face.
            const bool ownLanguage = text->language.empty() || text->language == language;
            if (!WritesInChinese(language) && ownLanguage) {
                EXPECT_FALSE(HasChinese(text->text()))
                    << node.PathFrom(screen) << " \"" << text->text() << "\" is not in " << language;
            }
            // A screen laid out for more room than the window has is drawn scaled down.
            const float scale = windowScale * node.WorldMatrix().Scale().y;
            Faces& face = ownLanguage ? faces : FacesOf(text->language);
            if (!face.ready()) return;
            const std::string misfit = Misfit(face, *text, node.size(), scale);
            EXPECT_TRUE(misfit.empty()) << node.PathFrom(screen) << " \"" << text->text() << "\" " << misfit;
        });
    });
}

// The help's pages are set closely, a row of pictures and texts under another: every text on
// them keeps all its lines, at the game's full line step, inside its own box, so that no row
// runs into the next one or into the caption.
TEST(HelpTextFit, EveryTextOfTheHelpPagesKeepsItsLinesInsideItsBox) {
    for (const std::string& language : text_languages::All()) {
        SCOPED_TRACE(language);
        Faces& faces = FacesOf(language);
        if (!faces.ready()) continue;
        TestGame::Setup setup = TestGame::Setup::Window(750, 1334);
        setup.settings["language"] = language;
        TestGame game(setup);
        screen_cases::Lobby(game, "HelpBtn");
        engine::Node* help = UIManager::Instance()->OpenScreen("UI_Help");
        ASSERT_NE(help, nullptr);
        for (int page = 0; page < 5; ++page) {
            help->Find("BG/Pages")->VisitActive([&](engine::Node& node) {
                const auto* text = node.GetComponent<engine::Text>();
                if (!text || text->text().empty()) return;
                TTF_Font* font = faces.Get(text->fontSize, text->bold);
                ASSERT_NE(font, nullptr);
                const auto measure = [font](std::string_view run) { return Width(font, run); };
                const size_t lines = engine::BreakLines(text->text(), node.size().x, measure).size();
                const int height = static_cast<int>(lines) * engine::LineStep(text->fontSize);
                EXPECT_LE(height, node.size().y + 2)
                    << node.PathFrom(help) << " \"" << text->text() << "\" takes " << lines << " lines";
            });
            game.Tap("UI_Help/BG/BtnRightPage");
        }
    }
}

// Sizes the game was laid out for before it took every shape, and the shapes themselves.
INSTANTIATE_TEST_SUITE_P(
    ScreenMatrix, TextFit,
    ::testing::ValuesIn(screen_cases::InEveryLanguage(
        {{450, 800}, {540, 1170}, {750, 1334}, {1080, 2340}, {1170, 2532}, {1080, 2400}, {1536, 2048}, {1920, 1080}})),
    screen_cases::WindowName);

}  // namespace
