#pragma once
#include <string>

#include "ui/AUIBase.h"

// The first screen: the user agreement is accepted once, then the host logs the player in
// and the game proper starts.
class UI_LoginPage : public AUIBase {
public:
    static UI_LoginPage* Instance();

    bool m_bIsSelectAccept = false;

    void AcceptLicence();
    void ShowService();
    void ShowPrivacy();
    void SureAccept();
    void RefuseLicence();
    void ShowSuitAge();
    void CloseSuitAge();
    void LoginByQQ();
    void LoginByWX();
    void CallAndroidLogin();

    // The host's requests
    void CheckIsYybShowLoginBtn();
    void HideYybLoginBtn();
    void LoginSuccess();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Node* obj_privaceAndAgreement = nullptr;
    engine::Node* switch_on = nullptr;
    engine::Node* obj_suitAge = nullptr;
    engine::Node* btn_loginByQQ = nullptr;
    engine::Node* btn_loginByWX = nullptr;
    engine::Node* PromptText = nullptr;
};
