#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Anchors.h"
#include "engine/Keys.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/WakeUp.h"

namespace engine {

class Behaviour;
class Clickable;
class GridLayout;
class Renderer;

// The one scene of the game and its frame. A frame runs in this fixed order:
//   input → taps dispatched to the topmost active target → Update of active Behaviours in
//   tree order → routines resumed → due delayed calls → fixed steps → destruction of what
//   was destroyed this frame → end-of-frame routines → render (only when something changed).
// Between frames, NextWakeUp() tells the windowed loop how long it may sleep: nothing runs
// earlier than the earliest due delayed call, routine wait, fixed step or a Behaviour's own
// NextUpdate(), and input wakes it at once. Headless runs ignore it and step every frame.
class Scene {
public:
    Scene();
    ~Scene();
    static Scene* Current() { return current_; }

    Node* root() const { return root_.get(); }
    // The design canvas: the whole window, in design units (engine/backend/sdl/CanvasView
    // says how many). The root is as large; a new size lays every anchored node out again.
    Vec2 canvasSize() const { return canvasSize_; }
    void SetCanvasSize(Vec2 size);
    // How far the safe area (clear of a notch and rounded corners) keeps from each edge of the
    // canvas, in design units; none on the desktop. Anchored nodes keep inside it unless they
    // bleed (backdrops, dims).
    Edges safeArea() const { return safeArea_; }
    void SetSafeArea(Edges insets);

    void Frame(float deltaSeconds);
    void Render(Renderer& renderer);

    // Input, in canvas units with the origin at the centre and y up.
    void PointerDown(Vec2 point);
    void PointerUp(Vec2 point);
    // A press that ends without a release (the system took the touch away): it taps nothing.
    void PointerCancel() { ups_.emplace_back(std::nullopt); }
    void PressBack() { backPending_ = true; }
    bool backPressedThisFrame() const { return backThisFrame_; }
    // A finger (or the mouse) went down in this frame: the keyboard's marks give way to it.
    bool pointerDownThisFrame() const { return pointerDownThisFrame_; }
    // A key press, handed to the key handler at the start of the next frame, before taps.
    void PressKey(Key key) { keys_.push_back({key, {}}); }
    // The handler answers whether it took the key; an Escape it leaves goes back. One
    // handler at a time; an empty function removes it.
    using KeyHandler = std::function<bool(Key)>;
    void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    // Typing: text the keyboard wrote (a character, or the clipboard pasted) and the erasing of
    // the last character, handed with the keys, in the order they came, to the text handler.
    // Without one (no dialog takes text) the typing goes nowhere.
    struct Typing {
        std::string text;
        bool erase = false;
    };
    void TypeText(std::string text) { keys_.push_back({std::nullopt, {std::move(text), false}}); }
    void EraseText() { keys_.push_back({std::nullopt, {{}, true}}); }
    using TextHandler = std::function<void(const Typing&)>;
    void SetTextHandler(TextHandler handler) { textHandler_ = std::move(handler); }

    // The raycast target drawn on top at a point, and the button or switch that takes its tap.
    Node* HitTest(Vec2 point) const;
    Clickable* ClickTargetAt(Vec2 point) const;

    // Delayed calls by method name; see Behaviour::Invoke.
    void AddInvoke(Behaviour* owner, const std::string& method, double due, float interval);
    void CancelInvokes(const Behaviour* owner, const std::string* method);
    bool HasInvoke(const Behaviour* owner, const std::string& method) const;
    void TrackRoutines(Behaviour* owner);

    // Redraw only when something visible changed.
    static void MarkDirty() { dirty_ = true; }
    // Nodes added, moved, (de)activated or destroyed, components attached or removed: the
    // frame's list of Behaviours is gathered again.
    static void MarkStructureChanged() { structureChanged_ = true; }
    static void MarkGarbage() { garbage_ = true; }
    bool needsRedraw() const { return dirty_; }
    // Seconds of game time until the next delayed call is due (a large number when none).
    double SecondsToNextInvoke() const;
    // When the next frame has something to do: now while something moves or changed in the
    // frame just run, else the earliest due call, routine, fixed step or declared update.
    WakeUp NextWakeUp() const;
    bool HasActiveRoutines() const;

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Destroys what was destroyed since the last frame; tests call it between steps.
    void CollectGarbage();

private:
    struct PendingInvoke {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string method;
        double due;
        float interval;
        long order;
    };
    void DispatchTaps();
    void DispatchKeys();
    void RunUpdates(float dt);
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunFixedSteps(float dt);
    struct FrameLists {
        std::vector<Ref<Behaviour>> starting;  // active ones not started yet, in tree order
        std::vector<Ref<Behaviour>> updating;  // active ones with an Update of their own
        std::vector<Ref<Behaviour>> fixed;     // active ones with a FixedUpdate of their own
        std::vector<Ref<GridLayout>> grids;
    };
    // The lists of the current structure; gathered again only after a structural change.
    std::shared_ptr<const FrameLists> CurrentLists();

    static inline Scene* current_ = nullptr;
    static inline bool dirty_ = true;
    static inline bool structureChanged_ = true;
    static inline bool garbage_ = true;
    bool Runs(const Behaviour& behaviour) const;
    std::shared_ptr<const FrameLists> lists_;
    std::unique_ptr<Node> root_;
    Vec2 canvasSize_{750, 1334};
    Edges safeArea_;
    std::vector<PendingInvoke> invokes_;
    long invokeOrder_ = 0;
    std::vector<Ref<Behaviour>> routineOwners_;
    std::vector<Vec2> downs_;
    std::vector<std::optional<Vec2>> ups_;  // none: the press was cancelled
    struct KeyInput {
        std::optional<Key> key;  // none: typing
        Typing typing;
    };
    std::vector<KeyInput> keys_;
    KeyHandler keyHandler_;
    TextHandler textHandler_;
    Ref<Node> pressedTarget_;
    bool backPending_ = false, backThisFrame_ = false;
    bool pointerDownThisFrame_ = false;
    bool quitRequested_ = false;
    double fixedAccumulator_ = 0;
};

}  // namespace engine
