#pragma once
#include <memory>

#include "flow/StateMachine.h"

namespace StateMachines {

// The common shape of both families' abstract states: entry stores the predecessor (when it
// is of the same family) and the owning machine, then runs InitState once.
template <class Family, class Machine>
class AStateBase : public IState {
public:
    void EnterState(StateMachine* machine) override {
        stateMachine = dynamic_cast<Machine*>(machine);
        InitState();
    }
    void EnterState(const std::shared_ptr<IState>& last, StateMachine* machine) override {
        lastState = std::dynamic_pointer_cast<Family>(last);
        EnterState(machine);
    }
    std::shared_ptr<IState> NextState() const override { return next; }

protected:
    virtual void InitState() = 0;

    // A go operation stores the successor here and asks the machine to move.
    void GoTo(std::shared_ptr<IState> successor) {
        next = std::move(successor);
        if (stateMachine) stateMachine->ChangeState(this);
    }

    // A weak handle to this state for callbacks: they do nothing once the state is dropped.
    template <class Self>
    std::shared_ptr<Self> self() {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

    std::weak_ptr<Family> lastState;
    Machine* stateMachine = nullptr;
    std::shared_ptr<IState> next;
};

}  // namespace StateMachines
