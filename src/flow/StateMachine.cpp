#include "flow/StateMachine.h"

namespace StateMachines {

bool StateMachine::ChangeState(const IState* fromState) {
    if (!fromState || !mCurrentState || fromState != mCurrentState.get()) return false;
    std::shared_ptr<IState> next = mCurrentState->NextState();
    if (!next) return false;
    // Keep the leaving state alive through the whole transition: its own go operation is
    // still on the stack.
    std::shared_ptr<IState> leaving = mCurrentState;
    leaving->ExitState();
    mlastState = leaving;
    mCurrentState = next;
    next->EnterState(mlastState, this);
    return true;
}

void StateMachine::Update(float deltaTime) {
    if (auto current = mCurrentState) current->UpdateState(deltaTime);
}

void StateMachine::StartStateMachine(const std::shared_ptr<IState>& startState) {
    if (!startState) return;
    mCurrentState = startState;
    startState->EnterState(this);
}

void StateMachine::CloseStateMachine() {
    mlastState.reset();
    mCurrentState.reset();
}

}  // namespace StateMachines
