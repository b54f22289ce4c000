#pragma once
#include <string>

#include "ui/AUIBase.h"

// The first screen: the user agreement is accepted once, then the host logs the player in
// and the game proper starts.
class UI_LoginPage : public AUIBase {
public:
    static UI_LoginPage* Instance();

    bool m_bIsSelectAccept = false;

    void acceptLisence();
    void showService();
    void showPrivace();
    void sureAccept();
    void refuseLisence();
    void showSuitAge();
    void closeSuitAge();
    void loginByQQ();
    void loginByWX();
    void callAndroidLogin();

    // The host's requests
    void checkIsYybShowLoginBtn();
    void hideYybLoginBtn();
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
