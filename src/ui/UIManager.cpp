#include "ui/UIManager.h"

#include <vector>
#include "engine/Registered.h"

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Quoted.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "persist/PreferenceStore.h"
#include "platform/CallAndroid.h"
#include "ui/AUIBase.h"
#include "ui/FailToast.h"

UIManager* UIManager::Instance() { return engine::Registered<UIManager>::Get(); }

void UIManager::Awake() {
    if (engine::Registered<UIManager>::Get()) return;
    engine::Registered<UIManager>::Offer(this);

    // Screens placed under the root in the scene never survive start-up.
    std::vector<std::string> placed;
    for (size_t i = 0; i < node()->childCount(); ++i) placed.push_back(node()->child(i)->name());
    for (auto& name : placed)
        if (!loadedUI.count(name) && LoadUI(name)) CloseUI(name);

    // A save that fails is told at once, over whatever is on the screen.
    PreferenceStore::OnNotice().Connect(*this, [this] { ShowStoreNotice(); });
    NewDayCheck();
    engine::Log::Info("testkolu, showing the login page");
    GetUI("UI_LoginPage");
}

void UIManager::Start() { engine::Time::SetTargetFrameRate(60); }

void UIManager::OnDestroy() { engine::Registered<UIManager>::Withdraw(this); }

void UIManager::NewDayCheck() {
    const engine::DateTime today = engine::Clock::Now();
    if (PreferenceStore::HasKey("checkStartDay")) {
        const std::string stored = PreferenceStore::GetString("checkStartDay", "");
        if (auto day = engine::DateTime::Parse(stored)) {
            if (day->Day() >= today.Day() && day->Month() >= today.Month() && day->Year() >= today.Year()) return;
        } else {
            engine::Log::Warning("checkStartDay " + engine::Quoted(stored) +
                                 " is no date; counting today as a new day");
        }
    }
    PreferenceStore::SetString("checkStartDay", today.ToText());
    PreferenceStore::SetInt("todayIsNewDay", 1);
}

AUIBase* UIManager::LoadUI(const std::string& name) {
    auto it = loadedUI.find(name);
    engine::Node* screen = it != loadedUI.end() ? it->second.get() : nullptr;
    if (!screen) {
        screen = node()->FindChild(name);
        if (!screen) {
            const nlohmann::json* prefab = engine::Resources::LoadPrefab("UI/" + name);
            if (!prefab) return nullptr;
            screen = engine::Resources::Instantiate(*prefab, node());
            if (!screen) return nullptr;
            screen->SetName(name);
        }
        loadedUI[name] = screen;
    }
    return screen->GetComponent<AUIBase>();
}

AUIBase* UIManager::GetUI(const std::string& name) {
    AUIBase* screen = LoadUI(name);
    if (!screen) return nullptr;
    engine::Node* object = loadedUI[name].get();
    if (!object->activeSelf()) object->SetActive(true);
    object->SetAsFirstSibling();
    ShowStoreNotice();
    return screen;
}

void UIManager::ShowStoreNotice() {
    switch (PreferenceStore::TakeNotice()) {
        case engine::StoreNotice::StartedAfresh:
            FailMessage(engine::TextTable::Get("store.started_afresh"));
            break;
        case engine::StoreNotice::CannotSave:
            FailMessage(engine::TextTable::Get("store.cannot_save"));
            break;
        case engine::StoreNotice::None:
            break;
    }
}

AUIBase* UIManager::GetUI(const std::string& name, bool onTop) {
    AUIBase* screen = GetUI(name);
    if (!onTop || !screen) return screen;
    screen = GetUI(name);
    if (engine::Node* object = OpenScreen(name)) object->SetAsLastSibling();
    return screen;
}

AUIBase* UIManager::OpenThroughManager(const std::string& name, bool onTop) {
    UIManager* manager = Instance();
    return manager ? manager->GetUI(name, onTop) : nullptr;
}

void UIManager::WarnOfType(const std::string& name) {
    engine::Log::Warning("the screen " + name + " carries another component than the one asked for");
}

void UIManager::CloseUI(const std::string& name) {
    auto it = loadedUI.find(name);
    if (it == loadedUI.end()) return;
    engine::Node* object = it->second.get();
    loadedUI.erase(it);
    if (object) engine::Node::Destroy(object);
}

bool UIManager::IsOpened(const std::string& name) const {
    auto it = loadedUI.find(name);
    return it != loadedUI.end() && it->second && it->second->activeInHierarchy();
}

engine::Node* UIManager::OpenScreen(const std::string& name) const {
    auto it = loadedUI.find(name);
    return it == loadedUI.end() ? nullptr : it->second.get();
}

std::vector<engine::Node*> UIManager::OpenScreensInDrawingOrder() const {
    std::vector<engine::Node*> screens;
    engine::Node* root = node()->parent();
    for (const char* canvasName : {"Canvas", "Canvas1"}) {
        engine::Node* canvas = root ? root->FindChild(canvasName) : nullptr;
        for (size_t i = 0; canvas && i < canvas->childCount(); ++i) {
            engine::Node* child = canvas->child(i);
            if (OpenScreen(child->name()) == child && child->activeInHierarchy()) screens.push_back(child);
        }
    }
    return screens;
}

engine::Node* UIManager::GetGameState() {
    if (m_bIsAddApplication) return obj_application.get();
    m_bIsAddApplication = true;
    const nlohmann::json* prefab = engine::Resources::LoadPrefab("GameStateChage/Application");
    if (!prefab || !node()->parent()) {
        engine::Log::Error("the application object GameStateChage/Application is missing");
        return nullptr;
    }
    engine::Node* application = engine::Resources::Instantiate(*prefab, node()->parent());
    if (application) application->SetName(node()->name());
    obj_application = application;
    return application;
}

void UIManager::ShowRewardVideo(GameEvent<> myCallBack, int /*nMustVideo*/) {
    engine::Log::Info("asking the host for a reward video");
    if (auto* bridge = CallAndroid::Instance()) bridge->showVideoForAndroid(std::move(myCallBack), 0);
}

void UIManager::FailMessage(const std::string& strFailMsg, engine::Node* raisedBy) {
    engine::Log::Info("shown to the player: " + engine::Log::Shorten(strFailMsg));
    engine::Node* overlay = node()->parent() ? node()->parent()->FindChild("Canvas1") : nullptr;
    FailToast::Show(overlay ? overlay : node(), strFailMsg, raisedBy);
}
