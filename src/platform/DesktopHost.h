#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "platform/HostBridge.h"

// Plays the phone host's part on the desktop, truthfully: a guest login that reports the
// platform, the account and the age from the build's settings; a rewarded "video" with a
// countdown that pays only when it ran to its end; on exitGame, asking the player first (as a
// phone's host does) and quitting on a yes.
class DesktopHost : public engine::Behaviour, public HostBridge {
public:
    // The guest account the desktop logs in as, from the settings; the local leaderboard
    // files the guest's scores under the same name.
    static std::string GuestAccount();
    // The store the desktop plays (the setting "desktopPlatformId"): 0, 1, 2 or 4 change what
    // the game offers, and on 4 the host signs in with the login page's QQ and WeChat buttons.
    static std::string PlatformId();

    bool CallStatic(const std::string& method) override;
    // The advertising service inside the host: played by the DesktopAdService beside it.
    bool CallStaticWith(const std::string& method, const std::vector<std::string>& arguments) override;
    std::optional<std::string> CallStaticText(const std::string& method,
                                              const std::vector<std::string>& arguments) override;

    // The host lives as long as its scene object.
    std::weak_ptr<void> LifeToken() const override { return engine::Behaviour::LifeToken(); }

    void Awake() override;

    // How the host asks before it quits on exitGame: the game connects its own question and
    // runs the given way out on a yes. With nobody listening, the host quits at once.
    GameEvent<GameEvent<>> askBeforeQuit;

    static constexpr float kLoginDelaySeconds = 0.4f;
    static constexpr float kAgeDelaySeconds = 0.5f;

private:
    // Saves the player's data and ends the run the clean way (a turn in motion settles first).
    void Quit();
    void ReportLogin();
    void ReportAge();
    void ShowVideo();
    void SendToGame(const std::string& method, const std::string& argument = {});
};

// Shows the desktop's rewarded video over the game, one at a time: onCompleted runs when it
// played to its end, onClosed when the player closed it before. False when none could be shown.
bool ShowDesktopVideo(std::function<void()> onCompleted, std::function<void()> onClosed);

// The overlay of the desktop's rewarded video: a countdown and a close button.
class DesktopVideoOverlay : public engine::Behaviour {
public:
    void Start() override;
    void Update(float deltaTime) override;
    // The countdown and its bar change once a second.
    engine::WakeUp NextUpdate() const override;
    float secondsLeft = 5;
    float totalSeconds = 5;
    std::function<void()> onCompleted;

private:
    void ShowSeconds();
    int shownSeconds_ = -1;
};
