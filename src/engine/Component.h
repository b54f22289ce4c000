#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"

namespace engine {

class Node;

// Something attached to a node: a widget or a Behaviour.
class Component : public Object {
public:
    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool isActiveAndEnabled() const;

    // Reads the component's own fields from its prefab entry.
    virtual void Configure(const nlohmann::json& /*fields*/) {}

    // Called by the node when the component starts or stops being active in the scene.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    // Called once when the component is destroyed, while its node still exists.
    virtual void OnDestroying() {}

private:
    friend class Node;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool activated_ = false;
    void EndComponentLife() { EndLife(); }
};

}  // namespace engine
