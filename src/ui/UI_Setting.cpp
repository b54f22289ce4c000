#include "ui/UI_Setting.h"

#include "engine/Languages.h"
#include "engine/Node.h"
#include "engine/System.h"
#include "engine/Widgets.h"
#include "persist/BuildSettings.h"
#include "persist/GameSave.h"
#include "persist/LanguagePreference.h"
#include "persist/PreferenceStore.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Language.h"

void UI_Setting::Awake() {
    userUrl = BuildSettings::Get("settingUserUrl");
    privacyUrl = BuildSettings::Get("settingPrivacyUrl");
    feedbackUrl = BuildSettings::Get("settingFeedbackUrl");

    closeBtn = FindComponent<engine::Button>("BG/CloseBtn");
    userBtn = FindComponent<engine::Button>("BG/UserBtn");
    privacyBtn = FindComponent<engine::Button>("BG/PrivacyBtn");
    feedbackBtn = FindComponent<engine::Button>("BG/FeedBackBtn");
    if (closeBtn) closeBtn->AddListener(this, [this] { Close(); });
    if (userBtn) userBtn->AddListener(this, [this] { UserFun(); });
    if (privacyBtn) privacyBtn->AddListener(this, [this] { PrivacyFun(); });
    if (feedbackBtn) feedbackBtn->AddListener(this, [this] { FeedbackFun(); });
    BindButton("BG/AboutBtn", [this] { ShowAbout(); });
    BindButton("BG/LanguageBtn", [this] { ShowLanguages(); });
    ShowLanguageChoice();

    // Platform 0 has no customer service of ours to contact.
    text_serviceQQ = FindNode("BG/text_serviceQQ");
    if (text_serviceQQ && GameSave::Instance().m_strPlatformID == "0") text_serviceQQ->SetActive(false);

    GameSave& save = GameSave::Instance();
    bgmMusicToggle = BindSwitch("BG/MusicBg", save.MusicOn(), &UI_Setting::BGMMusic);
    effSoundToggle = BindSwitch("BG/SoundBg", save.SoundEffectsOn(), &UI_Setting::EffSound);
    vibrationToggle = BindSwitch("BG/ZhenDongBg", save.VibrationOn(), &UI_Setting::Vibration);
}

engine::Toggle* UI_Setting::BindSwitch(const std::string& path, bool on, void (UI_Setting::*handler)(bool)) {
    auto* toggle = FindComponent<engine::Toggle>(path);
    if (!toggle) return nullptr;
    engine::Ref<UI_Setting> self(this);
    toggle->AddListener([self, handler](bool isOn) {
        if (UI_Setting* screen = self.get()) (screen->*handler)(isOn);
    });
    toggle->SetIsOnWithoutNotify(on);
    SetToggle(toggle);
    return toggle;
}

void UI_Setting::SetToggle(engine::Toggle* toggle) {
    if (!toggle || !toggle->node()) return;
    const bool on = toggle->isOn();
    if (engine::Node* onPicture = toggle->node()->child(0)) onPicture->SetActive(on);
    if (engine::Node* offPicture = toggle->node()->child(1)) offPicture->SetActive(!on);
}

void UI_Setting::BGMMusic(bool isOn) {
    SetToggle(bgmMusicToggle);
    GameSave::Instance().SetMusicOn(isOn);
    PreferenceStore::Save();
    if (auto* sound = SoundManager::Instance()) sound->SetBgmVolume(isOn);
}

void UI_Setting::EffSound(bool isOn) {
    SetToggle(effSoundToggle);
    GameSave::Instance().SetSoundEffectsOn(isOn);
    PreferenceStore::Save();
    if (auto* sound = SoundManager::Instance()) sound->SetSoundVolume(isOn);
}

void UI_Setting::Vibration(bool isOn) {
    SetToggle(vibrationToggle);
    GameSave::Instance().SetVibrationOn(isOn);
    PreferenceStore::Save();
}

void UI_Setting::Close() {
    PlayButtonSound("btn_close");
    GameEvent<> closePanel = OnClosePanel;
    closePanel.Invoke();
    CloseDialog(*this, "UI_Setting");
}

void UI_Setting::UserFun() {
    PlayButtonSound("normal_btn");
    engine::System::Current().OpenUrl(userUrl);
}

void UI_Setting::PrivacyFun() {
    PlayButtonSound("normal_btn");
    engine::System::Current().OpenUrl(privacyUrl);
}

void UI_Setting::FeedbackFun() {
    PlayButtonSound("normal_btn");
    engine::System::Current().OpenUrl(feedbackUrl);
}

void UI_Setting::ShowLanguages() {
    PlayButtonSound("normal_btn");
    auto* list = UIManager::OpenOnTop<UI_Language>(UI_Language::kName);
    if (!list) return;
    engine::Ref<UI_Setting> self(this);
    list->SetEvent(GameEvent<>::Bind(this, [self] {
        if (self) self->ShowLanguageChoice();
    }));
}

void UI_Setting::ShowLanguageChoice() {
    auto* value = FindComponent<engine::Text>("BG/LanguageBtn/Value");
    if (!value) return;
    const std::string choice = LanguagePreference::ShownChoice();
    if (choice == LanguagePreference::kFollowSystem) {
        value->language.clear();
        value->SetTextKey("language.system");
    } else {
        value->language = choice;
        value->SetText(engine::LanguageName(choice));
    }
}

void UI_Setting::ShowAbout() {
    PlayButtonSound("normal_btn");
    if (auto* manager = UIManager::Instance()) manager->GetUI("UI_About", true);
}
