// The state machine: only the running state moves it, a move leaves the old state before the
// new one is entered, callbacks bound to a state that was dropped do nothing, and each state
// names itself as `dump` prints it.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/GameEvent.h"
#include "flow/AStateBase.h"
#include "flow/ApplicationStates.h"
#include "flow/RoundStates.h"
#include "flow/StateMachine.h"

namespace {

using StateMachines::IState;
using StateMachines::StateMachine;
using Trace = std::vector<std::string>;

class TestState : public StateMachines::AStateBase<TestState, StateMachine> {
public:
    TestState(std::string name, Trace* trace) : name(std::move(name)), trace_(trace) {}
    ~TestState() override { trace_->push_back(name + ".dropped"); }

    std::string_view Name() const override { return name; }

    void UpdateState(float) override { trace_->push_back(name + ".Update"); }
    void ExitState() override { trace_->push_back(name + ".Exit"); }

    // The go operation a screen's callback would call.
    void Go() { GoTo(successor); }
    // Names a successor without moving, as a state does before its machine is told.
    void SetNext(std::shared_ptr<IState> state) { next = std::move(state); }

    const std::string name;
    std::shared_ptr<IState> successor;
    bool goOnAtEntry = false;

protected:
    void InitState() override {
        auto last = lastState.lock();
        trace_->push_back(name + ".Init(last=" + (last ? last->name : "-") + ")");
        if (goOnAtEntry) Go();
    }

private:
    Trace* trace_;
};

class StateMachineTest : public ::testing::Test {
protected:
    std::shared_ptr<TestState> Make(const std::string& name) { return std::make_shared<TestState>(name, &trace); }
    Trace trace;
    StateMachine machine;
};

TEST_F(StateMachineTest, StartEntersTheStateWithNoPredecessor) {
    auto lobby = Make("Lobby");
    machine.StartStateMachine(lobby);
    EXPECT_EQ(machine.currentState(), lobby);
    EXPECT_EQ(machine.lastState(), nullptr);
    EXPECT_EQ(trace, (Trace{"Lobby.Init(last=-)"}));
    machine.Update(0.5f);
    EXPECT_EQ(trace.back(), "Lobby.Update");
}

TEST_F(StateMachineTest, StartWithNoStateLeavesTheMachineEmpty) {
    machine.StartStateMachine(nullptr);
    EXPECT_EQ(machine.currentState(), nullptr);
    EXPECT_EQ(machine.lastState(), nullptr);
    machine.Update(0.5f);  // nothing to update, nothing fails
    EXPECT_FALSE(machine.ChangeState(nullptr));
    EXPECT_TRUE(trace.empty());
}

TEST_F(StateMachineTest, ChangeLeavesTheRunningStateThenEntersItsSuccessor) {
    auto lobby = Make("Lobby");
    auto game = Make("Game");
    machine.StartStateMachine(lobby);
    lobby->SetNext(game);
    EXPECT_TRUE(machine.ChangeState(lobby.get()));
    EXPECT_EQ(trace, (Trace{"Lobby.Init(last=-)", "Lobby.Exit", "Game.Init(last=Lobby)"}));
    EXPECT_EQ(machine.currentState(), game);
    EXPECT_EQ(machine.lastState(), lobby);
}

TEST_F(StateMachineTest, ChangeIsRefusedUnlessAskedByTheRunningStateWithASuccessor) {
    auto lobby = Make("Lobby");
    auto stranger = Make("Stranger");
    auto game = Make("Game");
    stranger->SetNext(game);
    machine.StartStateMachine(lobby);
    trace.clear();

    struct Case {
        const char* name;
        const IState* from;
    } cases[] = {
        {"a state that is not running, with a successor", stranger.get()},
        {"no state at all", nullptr},
        {"the running state without a successor", lobby.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(machine.ChangeState(c.from));
        EXPECT_EQ(machine.currentState(), lobby);
        EXPECT_EQ(machine.lastState(), nullptr);
        EXPECT_TRUE(trace.empty());  // nobody exited, nobody entered
    }
}

TEST_F(StateMachineTest, StateThatGoesOnAtEntryEndsInTheLastOfTheChain) {
    auto splash = Make("Splash");
    auto login = Make("Login");
    auto lobby = Make("Lobby");
    splash->successor = login;
    splash->goOnAtEntry = true;
    login->successor = lobby;
    login->goOnAtEntry = true;
    machine.StartStateMachine(splash);

    EXPECT_EQ(machine.currentState(), lobby);
    EXPECT_EQ(machine.lastState(), login);
    EXPECT_EQ(trace, (Trace{"Splash.Init(last=-)", "Splash.Exit", "Login.Init(last=Splash)", "Login.Exit",
                            "Lobby.Init(last=Login)"}));
}

TEST_F(StateMachineTest, CloseClearsBothStates) {
    auto lobby = Make("Lobby");
    auto game = Make("Game");
    lobby->successor = game;
    machine.StartStateMachine(lobby);
    lobby->Go();
    lobby.reset();
    game.reset();
    trace.clear();
    machine.CloseStateMachine();
    EXPECT_EQ(machine.currentState(), nullptr);
    EXPECT_EQ(machine.lastState(), nullptr);
    EXPECT_EQ(trace, (Trace{"Lobby.dropped", "Game.dropped"}));  // the machine held the last references
}

TEST_F(StateMachineTest, EventBoundToADroppedStateDoesNothing) {
    auto lobby = Make("Lobby");
    auto game = Make("Game");
    auto result = Make("Result");
    lobby->successor = game;
    game->successor = result;
    machine.StartStateMachine(lobby);

    const auto lobbyPlay = GameEvent<>::Bind(lobby, &TestState::Go);
    const auto gameOver = GameEvent<>::Bind(game, &TestState::Go);
    lobbyPlay.Invoke();
    EXPECT_EQ(machine.currentState(), game);
    gameOver.Invoke();
    EXPECT_EQ(machine.currentState(), result);

    // The lobby is now dropped by everyone; the game is still held as the last state.
    lobby.reset();
    game.reset();
    result->successor = Make("Again");
    trace.clear();
    lobbyPlay.Invoke();
    EXPECT_EQ(trace, (Trace{}));
    EXPECT_EQ(machine.currentState(), result);
    gameOver.Invoke();  // alive but no longer running: refused
    EXPECT_EQ(machine.currentState(), result);
    EXPECT_EQ(trace, (Trace{}));
}

// What dump printed before the states had names: the class name without its namespaces.
std::string ClassName(const IState& state) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(state).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(state).name();
    std::free(demangled);
    return name.substr(name.rfind("::") + 2);
}

TEST(StateNames, EveryStateIsNamedAsItsClass) {
    using namespace StateMachines;
    const std::shared_ptr<IState> states[] = {
        std::make_shared<Application::State_Lobby>(),
        std::make_shared<Application::State_Game>(GameModel::Classic9x9, false),
        std::make_shared<Game::State_GameInit>(),
        std::make_shared<Game::State_GameStart>(),
        std::make_shared<Game::State_GameAddObstacle>(),
        std::make_shared<Game::State_GameMoveBall>(),
        std::make_shared<Game::State_GameRemoveBall>(),
        std::make_shared<Game::State_GameUpgrade>(),
        std::make_shared<Game::State_GameOver>(),
    };
    for (const auto& state : states) EXPECT_EQ(state->Name(), ClassName(*state));
}

}  // namespace
