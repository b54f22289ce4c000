#pragma once
#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "engine/Node.h"

// The base of every screen: a close callback and the lookups and bindings screens share.
class AUIBase : public engine::Behaviour {
public:
    GameEvent<> onClose;

    // Hides the screen; it stays cached and the next GetUI shows the same object again.
    virtual void Close();

protected:
    // Finds a node below the screen, logging the path when the layout lacks it.
    engine::Node* FindNode(const std::string& path) const;
    template <class T>
    T* FindComponent(const std::string& path) const {
        engine::Node* node = FindNode(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Binds a button below the screen to a handler of this screen.
    void BindButton(const std::string& path, std::function<void()> handler);
    void SetNodeActive(const std::string& path, bool active);
};
