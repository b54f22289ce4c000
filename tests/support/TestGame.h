#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameApp.h"
#include "support/ScriptedChatHost.h"
#include "support/ScriptedHost.h"

// Boots the whole game headless for a scenario: a temporary data folder, a seeded random
// source, a scripted host and a wall clock that stands still until moved.
//   TestGame game;  game.AcceptAgreementAndLogIn();  game.Tap("UI_Lobby/BG/Classic9x9Btn");
class TestGame {
public:
    struct Setup {
        int width = 750, height = 1334;               // the phone's screen in pixels
        std::string platformId = "0";                 // what the host reports at login
        std::filesystem::path dataDir;                // empty: a fresh temporary folder
        bool desktopHost = false;                     // the desktop's own host instead of the scripted one
        bool offscreen = false;                       // draw with the SDL backend into memory (render tests)
        std::map<std::string, std::string> settings;  // build settings, as --set gives them
        std::string locale;                           // the system's locale; empty: none set
        uint64_t seed = 1234;                         // the run's --seed
        std::string challenge;                        // the run's --challenge; empty: none
        static Setup InFolder(const std::filesystem::path& folder) {
            Setup setup;
            setup.dataDir = folder;
            return setup;
        }
        static Setup Window(int width, int height) {
            Setup setup;
            setup.width = width;
            setup.height = height;
            return setup;
        }
    };
    TestGame();
    explicit TestGame(Setup setup);
    ~TestGame();

    // Taps a control by path; fails the test (with the reason) when it cannot be tapped.
    void Tap(const std::string& path);
    // Taps a control by path; the reason when the tap is refused, empty when it was made.
    std::string TapError(const std::string& path);
    // Whether a tap on the control would reach it now, without tapping (the dump's buttons).
    bool IsReachable(const std::string& path);
    void Advance(double seconds);
    void Frames(int count);
    // Presses the phone's back key (Escape on the desktop, the browser's back gesture), with
    // one frame run.
    void Back();
    // The window takes a new size (dragged, or the phone turned), as a backend reports it.
    void Resize(int width, int height);
    void Host(const std::string& method, const std::string& argument = {});
    // Types text (or pastes it) as a keyboard does, with one frame run.
    void Type(const std::string& text);

    nlohmann::json Dump();
    bool IsOpen(const std::string& screen);
    // The text of an active Text node, by path; empty when there is none.
    std::string TextAt(const std::string& path);
    bool IsActive(const std::string& path);
    // The sprite of an Image node, by path; empty when there is none.
    std::string SpriteAt(const std::string& path);

    // First start: tick and accept the agreement, then answer as the host does.
    void AcceptAgreementAndLogIn();
    // The host's answers to showPrivicePrompt: platform, account, age.
    void ReportLogin(const std::string& age = "20");

    ScriptedHost& host() { return host_; }
    ScriptedChatHost& chatHost() { return chatHost_; }
    GameApp& app() { return *app_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // Ends this run (saving like a quit) and boots a new one on the same data folder.
    void Restart();
    // Ends this run as a killed process would, saving nothing more, and boots a new one on
    // the same data folder.
    void Kill();

private:
    void Boot();
    Setup setup_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    ScriptedHost host_;
    ScriptedChatHost chatHost_;
    std::unique_ptr<GameApp> app_;
};
