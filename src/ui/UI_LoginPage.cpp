/*
 * Shows the user agreement and then hands sign-in to the Android host. Awake reads a stored flag:
 * if it is set, the agreement panel is hidden and sign-in is scheduled; otherwise the panel stays
 * up until SureAccept stores the flag and schedules the same call. The host answers through the
 * signals connected in Awake, which show or hide the QQ and WX buttons or report the login.
 * LoginSuccess then starts the game state and closes the page. Nodes are looked up once in Awake
 * and tested for null before use.
 */
#include "ui/UI_LoginPage.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/Scene.h"
#include "engine/System.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "persist/BuildSettings.h"
#include "persist/PreferenceStore.h"
#include "platform/CallAndroid.h"
#include "platform/MacGetParam.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {
// The login page's buttons have their own click sound.
void Click() { PlayButtonSound("normal_btn.mp3"); }
}  // namespace

UI_LoginPage* UI_LoginPage::Instance() { return engine::Registered<UI_LoginPage>::Get(); }

void UI_LoginPage::Awake() {
    engine::Registered<UI_LoginPage>::Offer(this);
    // Only the page that holds the registration listens to the host, so a second copy of the page
    // would not run LoginSuccess again for the same report.
    if (auto* host = CallAndroid::Instance(); host && Instance() == this) {
        host->onLoginReported.Connect(*this, [this] { LoginSuccess(); });
        host->onShowYybLogin.Connect(*this, [this] { CheckIsYybShowLoginBtn(); });
        host->onHideYybLogin.Connect(*this, [this] { HideYybLoginBtn(); });
    }

    obj_privaceAndAgreement = FindNode("obj_privaceAndAgreement");
    switch_on = FindNode("obj_privaceAndAgreement/Panel/btn_accept_select/switch_on");
    obj_suitAge = FindNode("obj_suitAge");
    BindButton("obj_privaceAndAgreement/Panel/btn_accept_select", [this] { AcceptLicence(); });
    BindButton("obj_privaceAndAgreement/Panel/btn_service", [this] { ShowService(); });
    BindButton("obj_privaceAndAgreement/Panel/btn_privice", [this] { ShowPrivacy(); });
    BindButton("obj_privaceAndAgreement/Panel/btn_accept", [this] { SureAccept(); });
    BindButton("obj_privaceAndAgreement/Panel/btn_refuse", [this] { RefuseLicence(); });
    BindButton("btn_suitAge", [this] { ShowSuitAge(); });
    BindButton("obj_suitAge/Panel/btn_sure", [this] { CloseSuitAge(); });
    btn_loginByQQ = FindNode("btn_loginByQQ");
    btn_loginByWX = FindNode("btn_loginByWX");
    PromptText = FindNode("PromptText");
    BindButton("btn_loginByQQ", [this] { LoginByQQ(); });
    BindButton("btn_loginByWX", [this] { LoginByWX(); });
    // The name must match the string given to Invoke here and in SureAccept, and it has to be
    // registered before the Invoke further down.
    RegisterMethod("callAndroidLogin", [this] { CallAndroidLogin(); });

    if (switch_on) switch_on->SetActive(m_bIsSelectAccept);
    // The spelling of this key is part of the saved data: SureAccept writes the same string, and
    // changing it would ask players who have accepted to do so again.
    const int nGetAcceptValue = PreferenceStore::GetInt("qx_kolu_lisence_accept", 0);
    engine::Log::Info(nGetAcceptValue != 0 ? "login: the agreement was accepted before; signing in"
                                           : "login: asking for the agreement");
    if (nGetAcceptValue != 0) {
        if (obj_privaceAndAgreement) obj_privaceAndAgreement->SetActive(false);
        Invoke("callAndroidLogin", 0.3f);
    } else if (obj_privaceAndAgreement) {
        obj_privaceAndAgreement->SetActive(true);
    }
}

void UI_LoginPage::OnDestroy() { engine::Registered<UI_LoginPage>::Withdraw(this); }

void UI_LoginPage::AcceptLicence() {
    Click();
    m_bIsSelectAccept = !m_bIsSelectAccept;
    if (switch_on) switch_on->SetActive(m_bIsSelectAccept);
}

void UI_LoginPage::ShowService() {
    Click();
    engine::System::Current().OpenUrl(BuildSettings::Get("loginServiceUrl"));
}

void UI_LoginPage::ShowPrivacy() {
    Click();
    engine::System::Current().OpenUrl(BuildSettings::Get("loginPrivacyUrl"));
}

// With the switch off, the player gets a message and nothing is stored. With it on, the flag is
// saved before sign-in is scheduled, so the next Awake skips the question.
void UI_LoginPage::SureAccept() {
    Click();
    if (!m_bIsSelectAccept) {
        if (auto* manager = UIManager::Instance())
            manager->FailMessage(engine::TextTable::Get("login.accept_first"), node());
        return;
    }
    engine::Log::Info("login: the agreement is accepted");
    PreferenceStore::SetInt("qx_kolu_lisence_accept", 1);
    PreferenceStore::Save();
    if (obj_privaceAndAgreement) obj_privaceAndAgreement->SetActive(false);
    Invoke("callAndroidLogin", 0.1f);
}

// Nothing is stored on refusal, so the agreement is asked for again at the next start.
void UI_LoginPage::RefuseLicence() {
    Click();
    if (auto* scene = engine::Scene::Current()) scene->RequestQuit();
}

void UI_LoginPage::ShowSuitAge() {
    Click();
    if (obj_suitAge) obj_suitAge->SetActive(true);
}

void UI_LoginPage::CloseSuitAge() {
    Click();
    if (obj_suitAge) obj_suitAge->SetActive(false);
}

// Without a host bridge the call does nothing and the page simply stays up, since only the host's
// report leads to LoginSuccess.
void UI_LoginPage::CallAndroidLogin() {
    if (auto* bridge = CallAndroid::Instance()) bridge->Call_Login();
}

void UI_LoginPage::LoginByQQ() {
    if (auto* bridge = CallAndroid::Instance()) bridge->loginByQQ();
}

void UI_LoginPage::LoginByWX() {
    if (auto* bridge = CallAndroid::Instance()) bridge->loginByWX();
}

void UI_LoginPage::CheckIsYybShowLoginBtn() {
    if (btn_loginByQQ) btn_loginByQQ->SetActive(true);
    if (btn_loginByWX) btn_loginByWX->SetActive(true);
    if (PromptText) PromptText->SetActive(false);
    if (auto* background = FindComponent<engine::Image>("bg")) background->SetSprite("Logo/splash");
    SetNodeActive("spr_noticeText", false);
}

// Takes back only the two buttons; the background, prompt text and notice stay as
// CheckIsYybShowLoginBtn left them.
void UI_LoginPage::HideYybLoginBtn() {
    if (btn_loginByQQ) btn_loginByQQ->SetActive(false);
    if (btn_loginByWX) btn_loginByWX->SetActive(false);
}

void UI_LoginPage::LoginSuccess() {
    auto* manager = UIManager::Instance();
    if (!manager) return;
    // The manager is fetched before anything else because both starting the game and closing this
    // page go through it. The page may be gone after these calls, hence the IsAlive test before
    // CloseUI.
    manager->GetGameState();
    // The remote parameters are asked for once the player is in; the lobby does not wait.
    if (auto* params = MacGetParam::Instance()) params->Init();
    // The login page goes once the game proper has started.
    if (IsAlive()) manager->CloseUI("UI_LoginPage");
}
