#pragma once
// A logged-in game with a round of the chosen mode running, and short ways to reach the
// round's screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "support/TestGame.h"
#include "ui/UIManager.h"
#include "ui/UI_Game.h"

class RoundScreens : public ::testing::Test {
protected:
    void SetUp() override { game.AcceptAgreementAndLogIn(); }

    // Starts a fresh round from the lobby; false (with the reason) when no display came up.
    bool StartRound(const std::string& modeButton = "UI_Lobby/BG/Classic9x9Btn") {
        game.Tap(modeButton);
        game.Advance(1);  // the first drop lands and the player's turn begins
        EXPECT_NE(UI_Game::Instance(), nullptr) << "no in-game display after " << modeButton;
        return UI_Game::Instance() != nullptr;
    }
    // The host plays a whole reward video.
    void WatchVideo() {
        game.Host("watchVideoComplete");
        game.Frames(1);
    }
    template <class T>
    T* Open(const std::string& name) {
        auto* manager = UIManager::Instance();
        T* screen = manager ? dynamic_cast<T*>(manager->GetUI(name, true)) : nullptr;
        EXPECT_NE(screen, nullptr) << name;
        return screen;
    }
    std::string State() { return game.Dump()["state"].is_string() ? game.Dump()["state"].get<std::string>() : ""; }

    TestGame game;
};
