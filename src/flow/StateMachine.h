#pragma once
#include <memory>
#include <string_view>

namespace StateMachines {

class StateMachine;

// A state of a machine. States are created fresh for every transition and never re-entered.
class IState : public std::enable_shared_from_this<IState> {
public:
    virtual ~IState() = default;
    // The state's class name, as `dump` prints it ("State_Lobby"): scripts and their tests
    // read it, so it stays as it is.
    virtual std::string_view Name() const = 0;
    virtual std::shared_ptr<IState> NextState() const = 0;
    virtual void EnterState(StateMachine* stateMachine) = 0;
    virtual void EnterState(const std::shared_ptr<IState>& lastState, StateMachine* stateMachine) = 0;
    virtual void UpdateState(float deltaTime) = 0;
    virtual void ExitState() = 0;
};

// Holds the running state and the one left last. Only the running state can move it.
class StateMachine {
public:
    virtual ~StateMachine() = default;

    // Leaves fromState for its NextState; refuses (false) when fromState is not the running
    // state or names no successor.
    virtual bool ChangeState(const IState* fromState);
    virtual void Update(float deltaTime);
    void StartStateMachine(const std::shared_ptr<IState>& startState);
    void CloseStateMachine();

    const std::shared_ptr<IState>& currentState() const { return mCurrentState; }
    const std::shared_ptr<IState>& lastState() const { return mlastState; }

protected:
    std::shared_ptr<IState> mlastState;
    std::shared_ptr<IState> mCurrentState;
};

}  // namespace StateMachines
