#include "app/GameControl.h"

#include <cmath>

#include "app/QuitSignal.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "ui/UIManager.h"

namespace GameControl {

engine::Node* FindByPath(engine::Scene& scene, const std::string& path, std::string& error) {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    engine::Node* screen = nullptr;
    if (auto* manager = UIManager::Instance()) screen = manager->OpenScreen(first);
    // Host overlays sit under the scene root; notices like the failure toast on a canvas.
    if (!screen) screen = scene.root()->FindChild(first);
    for (const char* canvas : {"Canvas1", "Canvas"})
        if (!screen)
            if (engine::Node* parent = scene.root()->FindChild(canvas)) screen = parent->FindChild(first);
    if (!screen) {
        error = "no open screen named " + first;
        return nullptr;
    }
    engine::Node* node = rest.empty() ? screen : screen->Find(rest);
    if (!node) error = "screen " + first + " has no node " + rest;
    return node;
}

bool Tap(engine::Scene& scene, const std::string& path, std::string& error) {
    engine::Node* node = FindByPath(scene, path, error);
    if (!node) return false;
    if (!node->activeInHierarchy()) {
        error = path + " is not active";
        return false;
    }
    auto* control = node->GetComponent<engine::Clickable>();
    if (!control || !control->enabled()) {
        error = path + " is not a button or a switch";
        return false;
    }
    if (!control->interactable) {
        error = path + " is not interactable";
        return false;
    }
    const engine::Vec3 centre = node->WorldPosition();
    const engine::Vec2 point{centre.x, centre.y};
    engine::Clickable* reached = scene.ClickTargetAt(point);
    if (reached != control) {
        engine::Node* cover = scene.HitTest(point);
        error = path + " is covered by " + (cover ? cover->PathFrom(scene.root()) : std::string("nothing tappable"));
        return false;
    }
    scene.PointerDown(point);
    scene.PointerUp(point);
    scene.Frame(1.0f / 60.0f);
    return true;
}

bool TapCell(engine::Scene& scene, int x, int y, std::string& error) {
    auto* board = GridManager::Instance();
    if (!board || !board->node()->activeInHierarchy()) {
        error = "there is no board on screen to tap a cell of";
        return false;
    }
    Grid* cell = board->GetGridArray(x, y);
    if (!cell || !cell->node()->activeInHierarchy()) {
        error = "the board has no cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return false;
    }
    const engine::Vec3 centre = cell->node()->WorldPosition();
    const engine::Vec2 point{centre.x, centre.y};
    engine::Clickable* reached = scene.ClickTargetAt(point);
    if (reached != cell->node()->GetComponent<engine::Clickable>()) {
        engine::Node* cover = scene.HitTest(point);
        error = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is covered by " +
                (cover ? cover->PathFrom(scene.root()) : std::string("nothing tappable"));
        return false;
    }
    scene.PointerDown(point);
    scene.PointerUp(point);
    scene.Frame(1.0f / 60.0f);
    return true;
}

void Frames(engine::Scene& scene, int count) {
    for (int i = 0; i < count && !scene.quitRequested() && !QuitSignalled(); ++i) scene.Frame(1.0f / 60.0f);
}

void Advance(engine::Scene& scene, double seconds) { Frames(scene, static_cast<int>(std::llround(seconds * 60.0))); }

// The objects the hosts call by name: the phone host's bridge, the advertising and rating
// services, the chat host's share module. Their method names do not overlap.
bool HostCall(engine::Scene& scene, const std::string& method, const std::string& argument) {
    for (const char* name : {"CallAndroid", "SDKTool", "MiniGameADSDK"})
        if (engine::Node* bridge = scene.root()->FindChild(name); bridge && bridge->SendMessage(method, argument))
            return true;
    return false;
}

}  // namespace GameControl
