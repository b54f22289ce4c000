#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "engine/Object.h"
#include "ui/AUIBase.h"

// Screens whose names come from the game's first builds (the prefabs keep them):
//   UI_Manor the farm, UI_LoadTips the continue-or-new question, UI_Upgrade the level
//   gain, UI_Rank the chat host's friend ranking, UI_Reward "you got it" with its doubling
//   video, UI_Prompt a question or a notice. A node named ZhenDong… is the vibration switch.
//
// Loads, caches, shows, layers and destroys the screens by name under the screen root.
class UIManager : public engine::Behaviour {
public:
    static UIManager* Instance();

    bool m_bIsAddApplication = false;
    engine::Ref<engine::Node> obj_application;

    AUIBase* LoadUI(const std::string& name);
    AUIBase* GetUI(const std::string& name);
    AUIBase* GetUI(const std::string& name, bool onTop);
    // The screen `name` opened by the scene's screen manager as GetUI opens it, drawn under
    // the others (Open) or over them (OpenOnTop), as the screen component T it carries.
    // Nothing without a manager, when the screen cannot be opened, or when its component is
    // no T (logged).
    template <class T>
    static T* Open(const std::string& name) {
        return As<T>(name, OpenThroughManager(name, false));
    }
    template <class T>
    static T* OpenOnTop(const std::string& name) {
        return As<T>(name, OpenThroughManager(name, true));
    }
    void CloseUI(const std::string& name);
    bool IsOpened(const std::string& name) const;
    engine::Node* GetGameState();
    void ShowRewardVideo(GameEvent<> myCallBack, int nMustVideo);
    // Shows a failure text; one that a screen raises goes when that screen closes.
    void FailMessage(const std::string& strFailMsg, engine::Node* raisedBy = nullptr);

    // The in-game display's name: one prefab, anchored, serves every shape of screen.
    std::string GameScreenName() const { return "UI_Game"; }
    // The open screen under this name, if any (tests and the script driver).
    engine::Node* OpenScreen(const std::string& name) const;
    // The open screens in drawing order, the one on top last: those on "Canvas", then those
    // on "Canvas1", where the dialogs over a round go.
    std::vector<engine::Node*> OpenScreensInDrawingOrder() const;
    const std::map<std::string, engine::Ref<engine::Node>>& screens() const { return loadedUI; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static AUIBase* OpenThroughManager(const std::string& name, bool onTop);
    template <class T>
    static T* As(const std::string& name, AUIBase* screen) {
        T* typed = dynamic_cast<T*>(screen);
        if (screen && !typed) WarnOfType(name);
        return typed;
    }
    static void WarnOfType(const std::string& name);
    void NewDayCheck();
    // Tells the player of trouble with the store: when a screen opens, and when a save fails.
    void ShowStoreNotice();
    std::map<std::string, engine::Ref<engine::Node>> loadedUI;
};
