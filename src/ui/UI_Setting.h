#pragma once
#include <string>

#include "engine/GameEvent.h"
#include "ui/AUIBase.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

// Music, sound effects and vibration switches, the agreement and privacy pages, feedback
// and the customer-service contact, and the language. The switches are stored as 1 for off,
// absent/0 for on.
class UI_Setting : public AUIBase {
public:
    engine::Button* closeBtn = nullptr;
    engine::Button* userBtn = nullptr;
    engine::Button* privacyBtn = nullptr;
    engine::Button* feedbackBtn = nullptr;
    engine::Toggle* bgmMusicToggle = nullptr;
    engine::Toggle* effSoundToggle = nullptr;
    engine::Toggle* vibrationToggle = nullptr;
    engine::Node* text_serviceQQ = nullptr;
    std::string userUrl;
    std::string privacyUrl;
    std::string feedbackUrl;
    GameEvent<> OnClosePanel;

    void SetEvent(GameEvent<> closePanel) { OnClosePanel = std::move(closePanel); }
    void Close() override;
    void UserFun();
    void PrivacyFun();
    void FeedbackFun();
    // The about and test page, over the settings.
    void ShowAbout();
    // The list of languages, over the settings.
    void ShowLanguages();
    // The language row's value: the player's choice in its own name, or "follow the system".
    void ShowLanguageChoice();
    // A switch shows its first child (the "on" picture) when on, its second when off.
    static void SetToggle(engine::Toggle* toggle);

    void BGMMusic(bool isOn);
    void EffSound(bool isOn);
    void Vibration(bool isOn);

    void Awake() override;

private:
    engine::Toggle* BindSwitch(const std::string& path, bool on, void (UI_Setting::*handler)(bool));
};
