#include "ui/UI_Challenge.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "ui/CloseDialog.h"
#include "ui/LevelTexts.h"
#include "ui/SoundManager.h"

namespace {
constexpr float kOffAlpha = 0.4f;             // the play button while the code does not read
constexpr const char* kSaying = "#5A3E2B";    // what to do: the panel's own text colour
constexpr const char* kRefusing = "#C0392B";  // why it is no code
constexpr const char* kReading = "#2E8B57";   // which round it is
constexpr char kMissing = '_';                // a character still to type

// What was typed, in groups of four as a code is read aloud, the characters still to come as dots.
std::string Grouped(const std::string& typed) {
    std::string shown;
    const size_t count = std::max(typed.size(), static_cast<size_t>(ChallengeCode::kLength));
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && i % ChallengeCode::kGroup == 0) shown += '-';
        if (i < typed.size())
            shown += typed[i];
        else
            shown += kMissing;
    }
    return shown;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

void UI_Challenge::Awake() {
    for (char symbol : ChallengeCode::kAlphabet) {
        const std::string key = "BG/Keys/Key_" + std::string(1, symbol);
        if (auto* label = FindComponent<engine::Text>(key + "/Text")) label->SetText(std::string(1, symbol));
        BindButton(key, [this, symbol] {
            PlayButtonSound("normal_btn");
            Type(std::string(1, symbol));
        });
    }
    BindButton("BG/EraseBtn", [this] {
        PlayButtonSound("normal_btn");
        Erase();
    });
    BindButton("BG/ClearBtn", [this] {
        PlayButtonSound("normal_btn");
        Clear();
    });
    BindButton("BG/PlayBtn", [this] { Play(); });
    BindButton("BG/CloseBtn", [this] { Close(); });
    // A keyboard types here too, and a paste.
    if (auto* scene = engine::Scene::Current()) {
        engine::Ref<UI_Challenge> self(this);
        scene->SetTextHandler([self](const engine::Scene::Typing& typing) {
            if (!self) return;
            if (typing.erase)
                self->Erase();
            else
                self->Type(typing.text);
        });
    }
    Refresh();
}

void UI_Challenge::OnDestroy() {
    if (auto* scene = engine::Scene::Current()) scene->SetTextHandler({});
}

void UI_Challenge::SetEvent(GameEvent<ChallengeCode::Round> play) { play_.Set(std::move(play)); }

void UI_Challenge::SetTyped(const std::string& text) {
    typed_.clear();
    Type(text);
}

void UI_Challenge::Type(const std::string& text) {
    // A link pasted whole gives its code; what only spaces a code out is left out. Anything
    // else stays as typed, so that the dialog can say what is wrong with it.
    const std::string_view code = ChallengeCode::LinkedCode(text);
    for (size_t at = 0; at < code.size() && typed_.size() < kMostTyped; ++at) {
        const char c = code[at];
        if (ChallengeCode::IsSeparator(c) || static_cast<unsigned char>(c) < 0x20) continue;
        // A character of several bytes (é, 字) goes in whole or not at all.
        size_t end = at + 1;
        while (end < code.size() && (static_cast<unsigned char>(code[end]) & 0xC0) == 0x80) ++end;
        typed_ += end == at + 1 ? std::string(1, Upper(c)) : std::string(code.substr(at, end - at));
        at = end - 1;
    }
    Refresh();
}

void UI_Challenge::Erase() {
    if (typed_.empty()) return;
    size_t last = typed_.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(typed_[last]) & 0xC0) == 0x80) --last;
    typed_.erase(last);
    Refresh();
}

void UI_Challenge::Clear() {
    typed_.clear();
    Refresh();
}

void UI_Challenge::Refresh() {
    const ChallengeCode::Reading reading = ChallengeCode::Parse(typed_);
    if (auto* entry = FindComponent<engine::Text>("BG/Entry/Text")) entry->SetText(Grouped(typed_));
    if (auto* message = FindComponent<engine::Text>("BG/Message")) {
        using Problem = ChallengeCode::Problem;
        const Problem problem = reading.refusal.problem;
        const bool stillTyping = problem == Problem::Empty ||
                                 (problem == Problem::Length && reading.refusal.length < ChallengeCode::kLength);
        if (reading.round) {
            const std::string mode = engine::TextTable::Get(LevelTexts::ModeNameKey(reading.round->mode));
            if (reading.round->target)
                message->SetTextKey("challenge.to_beat",
                                    {{"mode", mode}, {"target", engine::TextTable::Number(*reading.round->target)}});
            else
                message->SetTextKey("challenge.no_target", {{"mode", mode}});
            message->SetColor(engine::Color::FromHex(kReading));
        } else if (stillTyping) {
            message->SetTextKey("challenge.hint");
            message->SetColor(engine::Color::FromHex(kSaying));
        } else {
            message->SetText(ChallengeCode::RefusalText(reading.refusal));
            message->SetColor(engine::Color::FromHex(kRefusing));
        }
    }
    const bool reads = reading.round.has_value();
    if (auto* button = FindComponent<engine::Button>("BG/PlayBtn")) button->interactable = reads;
    if (auto* look = FindComponent<engine::Image>("BG/PlayBtn")) look->SetAlpha(reads ? 1.0f : kOffAlpha);
}

void UI_Challenge::Play() {
    const ChallengeCode::Reading reading = ChallengeCode::Parse(typed_);
    if (!reading.round) {
        engine::Log::Info("challenge: the code typed does not read; nothing to play");
        return;
    }
    PlayButtonSound("normal_btn");
    engine::Log::Info("challenge: playing " + ChallengeCode::Format(*reading.round));
    OneShotSlot<ChallengeCode::Round> play = std::move(play_);
    play_.Clear();
    CloseDialog(*this, kName);
    play.Fire(*reading.round);
}

void UI_Challenge::Close() {
    if (!IsAlive()) return;
    PlayButtonSound("btn_close");
    CloseDialog(*this, kName);
}
