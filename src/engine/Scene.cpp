#include "engine/Scene.h"

#include <algorithm>
#include <limits>

#include "engine/Behaviour.h"
#include "engine/LayoutPass.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

namespace engine {
namespace {
// Whether a canvas point lies inside a node's rectangle, through its full world transform.
bool Contains(const Node& node, const Affine& world, Vec2 point) {
    const Vec2 local = world.Inverse().Apply(point);
    const Vec2 half = node.size() * 0.5f;
    return local.x >= -half.x && local.x <= half.x && local.y >= -half.y && local.y <= half.y;
}

// The active subtree in drawing order, each node's world transform built from its parent's
// on the way down: a tap then costs one matrix per node, not one per node and ancestor.
void HitWalk(Node& node, const Affine& parentWorld, bool hasParent, Vec2 point, Node*& hit) {
    if (!node.activeSelf() || node.pendingDestroy()) return;
    bool tappable = false;
    for (auto& component : node.components()) {
        auto* graphic = component->AsGraphic();
        if (graphic && graphic->IsAlive() && graphic->enabled() && graphic->raycastTarget) {
            tappable = true;
            break;
        }
    }
    // A leaf that takes no taps needs no transform.
    if (!tappable && !node.child(0)) return;
    const Affine world = hasParent ? parentWorld * node.LocalMatrix() : node.LocalMatrix();
    if (tappable && Contains(node, world, point)) hit = &node;
    for (size_t i = 0; Node* child = node.child(i); ++i) HitWalk(*child, world, true, point, hit);
}
}  // namespace

Scene::Scene() : root_(std::make_unique<Node>("Scene")) {
    current_ = this;
    dirty_ = true;
    root_->SetSize(canvasSize_);
}

Scene::~Scene() {
    // Everything is destroyed while the scene is still current, so OnDestroy hooks may
    // cancel their delayed calls.
    Node::Destroy(root_.get());
    root_.reset();
    invokes_.clear();
    if (current_ == this) current_ = nullptr;
}

void Scene::SetCanvasSize(Vec2 size) {
    canvasSize_ = size;
    LayoutPass::Canvas(*root_, canvasSize_, safeArea_);
    dirty_ = true;
}

void Scene::SetSafeArea(Edges insets) {
    safeArea_ = {std::max(0.0f, insets.left), std::max(0.0f, insets.bottom), std::max(0.0f, insets.right),
                 std::max(0.0f, insets.top)};
    LayoutPass::Canvas(*root_, canvasSize_, safeArea_);
    dirty_ = true;
}

void Scene::Frame(float deltaSeconds) {
    Time::BeginFrame(deltaSeconds);
    backThisFrame_ = backPending_;
    backPending_ = false;
    pointerDownThisFrame_ = !downs_.empty();
    DispatchKeys();
    DispatchTaps();
    RunUpdates(Time::deltaTime());
    RunRoutines(false);
    RunInvokes();
    RunFixedSteps(Time::deltaTime());
    CollectGarbage();
    RunRoutines(true);
}

void Scene::PointerDown(Vec2 point) { downs_.push_back(point); }
void Scene::PointerUp(Vec2 point) { ups_.push_back(point); }

Node* Scene::HitTest(Vec2 point) const {
    // The last raycast target drawn wins, so walk in drawing order and keep the latest.
    Node* hit = nullptr;
    const Node* above = root_->parent();
    HitWalk(*root_, above ? above->WorldMatrix() : Affine{}, above != nullptr, point, hit);
    return hit;
}

Clickable* Scene::ClickTargetAt(Vec2 point) const {
    for (Node* node = HitTest(point); node; node = node->parent()) {
        for (auto& component : node->components()) {
            auto* clickable = component->AsClickable();
            if (clickable && clickable->IsAlive() && clickable->enabled()) return clickable;
        }
    }
    return nullptr;
}

void Scene::DispatchKeys() {
    std::vector<KeyInput> keys = std::move(keys_);
    keys_.clear();
    for (const KeyInput& input : keys) {
        if (!input.key) {
            if (textHandler_) textHandler_(input.typing);
            continue;
        }
        const bool taken = keyHandler_ && keyHandler_(*input.key);
        if (!taken && *input.key == Key::Escape) backThisFrame_ = true;
    }
}

void Scene::DispatchTaps() {
    // A tap is a press and a release over the same control, as on a phone.
    std::vector<Vec2> downs = std::move(downs_);
    std::vector<std::optional<Vec2>> ups = std::move(ups_);
    downs_.clear();
    ups_.clear();
    // Nothing changes the scene between the presses and the first click, so a release where
    // a press was reaches what the press reached; a click may change anything, and forgets.
    std::vector<std::pair<Vec2, Clickable*>> reached;
    auto targetAt = [&](Vec2 point) {
        for (const auto& [where, target] : reached)
            if (where.x == point.x && where.y == point.y) return target;
        Clickable* target = ClickTargetAt(point);
        reached.emplace_back(point, target);
        return target;
    };
    for (Vec2 point : downs) {
        Clickable* target = targetAt(point);
        pressedTarget_ = target ? target->node() : nullptr;
    }
    for (const std::optional<Vec2>& point : ups) {
        Node* pressed = pressedTarget_.get();
        pressedTarget_ = nullptr;
        if (!pressed || !point) continue;
        Clickable* target = targetAt(*point);
        if (target && target->node() == pressed && target->interactable) {
            reached.clear();
            target->Click();
        }
    }
}

std::shared_ptr<const Scene::FrameLists> Scene::CurrentLists() {
    if (lists_ && !structureChanged_) return lists_;
    structureChanged_ = false;
    auto lists = std::make_shared<FrameLists>();
    root_->VisitActive([&](Node& node) {
        for (auto& component : node.components()) {
            if (!component->IsAlive()) continue;
            if (auto* behaviour = component->AsBehaviour()) {
                if (!behaviour->started()) lists->starting.emplace_back(behaviour);
                if (behaviour->wantsUpdate()) lists->updating.emplace_back(behaviour);
                if (behaviour->wantsFixedUpdate()) lists->fixed.emplace_back(behaviour);
            } else if (auto* grid = component->AsGridLayout())
                lists->grids.emplace_back(grid);
        }
    });
    lists_ = std::move(lists);
    return lists_;
}

void Scene::RunUpdates(float dt) {
    // A snapshot: Behaviours may change the tree while they run; the next frame sees it.
    const std::shared_ptr<const FrameLists> lists = CurrentLists();
    const bool structureChangedBefore = structureChanged_;
    for (auto& ref : lists->starting) {
        Behaviour* behaviour = ref.get();
        if (!behaviour || behaviour->started() || !Runs(*behaviour)) continue;
        behaviour->MarkStarted();
        behaviour->Start();
    }
    for (auto& ref : lists->updating) {
        Behaviour* behaviour = ref.get();
        if (behaviour && behaviour->wantsUpdate() && behaviour->started() && Runs(*behaviour)) behaviour->Update(dt);
    }
    // Grids lay out their children after the game has moved things this frame, when their
    // children or their settings changed.
    const bool relayout = structureChangedBefore || structureChanged_;
    for (auto& ref : CurrentLists()->grids)
        if (GridLayout* grid = ref.get(); grid && grid->isActiveAndEnabled() && (relayout || grid->SettingsChanged()))
            grid->Rebuild();
}

void Scene::TrackRoutines(Behaviour* owner) {
    for (auto& ref : routineOwners_)
        if (ref.get() == owner) return;
    routineOwners_.emplace_back(owner);
}

void Scene::RunRoutines(bool endOfFrame) {
    std::vector<Ref<Behaviour>> owners = routineOwners_;
    for (auto& ref : owners)
        if (Behaviour* owner = ref.get()) owner->StepRoutines(endOfFrame);
    std::erase_if(routineOwners_, [](auto& ref) { return !ref.get() || !ref->HasRoutines(); });
}

bool Scene::HasActiveRoutines() const {
    return std::any_of(routineOwners_.begin(), routineOwners_.end(),
                       [](auto& ref) { return ref.get() && ref->HasRoutines(); });
}

void Scene::AddInvoke(Behaviour* owner, const std::string& method, double due, float interval) {
    invokes_.push_back({Ref<Behaviour>(owner), owner, method, due, interval, invokeOrder_++});
}

void Scene::CancelInvokes(const Behaviour* owner, const std::string* method) {
    std::erase_if(invokes_,
                  [&](const PendingInvoke& p) { return p.ownerKey == owner && (!method || p.method == *method); });
}

bool Scene::HasInvoke(const Behaviour* owner, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& p) {
        return p.ownerKey == owner && p.method == method && p.owner.get();
    });
}

void Scene::RunInvokes() {
    // Due calls run in the order they fall due (then in the order they were made). A call
    // made while they run waits for the next frame, even with no delay.
    const double now = Time::time() + 1e-9;
    std::vector<PendingInvoke> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& call : due) {
        Behaviour* owner = call.owner.get();
        if (!owner) continue;
        if (call.interval > 0) AddInvoke(owner, call.method, call.due + call.interval, call.interval);
        owner->CallMethod(call.method);
    }
}

double Scene::SecondsToNextInvoke() const {
    double next = std::numeric_limits<double>::max();
    for (auto& p : invokes_)
        if (p.owner.get()) next = std::min(next, p.due - Time::time());
    return next;
}

WakeUp Scene::NextWakeUp() const {
    // What the frame just run changed (new objects to start, a reordered tree, input that
    // came in meanwhile) is taken up by the very next frame.
    if (structureChanged_ || !lists_ || !downs_.empty() || !ups_.empty() || !keys_.empty() || backPending_ ||
        quitRequested_)
        return WakeUp::Now();
    WakeUp next = WakeUp::Never();
    for (auto& ref : lists_->starting)
        if (Behaviour* b = ref.get(); b && !b->started() && Runs(*b)) return WakeUp::Now();
    for (auto& ref : lists_->grids)
        if (GridLayout* grid = ref.get(); grid && grid->isActiveAndEnabled() && grid->SettingsChanged())
            return WakeUp::Now();
    for (auto& ref : lists_->updating)
        if (Behaviour* b = ref.get(); b && b->wantsUpdate() && b->started() && Runs(*b)) {
            next = WakeUp::Earliest(next, b->NextUpdate());
            if (next.IsNow()) return next;
        }
    for (auto& ref : lists_->fixed)
        if (Behaviour* b = ref.get(); b && b->wantsFixedUpdate() && Runs(*b)) {
            next = WakeUp::Earliest(next, WakeUp::InGameSeconds(Time::fixedDeltaTime() - fixedAccumulator_));
            break;
        }
    for (auto& ref : routineOwners_)
        if (Behaviour* owner = ref.get()) next = WakeUp::Earliest(next, owner->NextRoutineWakeUp());
    for (auto& call : invokes_)
        if (call.owner.get()) next = WakeUp::Earliest(next, WakeUp::AtGameTime(call.due));
    return next;
}

void Scene::RunFixedSteps(float dt) {
    fixedAccumulator_ += dt;
    const float step = Time::fixedDeltaTime();
    // Bounded so a long pause (a debugger, a suspended laptop) cannot queue hundreds of steps.
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= step && steps < 8) {
        fixedAccumulator_ -= step;
        ++steps;
        const std::shared_ptr<const FrameLists> lists = CurrentLists();
        for (auto& ref : lists->fixed)
            if (Behaviour* b = ref.get(); b && b->wantsFixedUpdate() && Runs(*b)) b->FixedUpdate();
    }
    if (steps == 8) fixedAccumulator_ = 0;
}

bool Scene::Runs(const Behaviour& behaviour) const {
    // Every listed Behaviour sat on an active node when the list was gathered; only a change
    // of structure since then makes the walk up the tree necessary.
    return structureChanged_ ? behaviour.isActiveAndEnabled() : behaviour.enabled();
}

void Scene::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    std::vector<std::unique_ptr<Node>> graveyard;
    root_->CollectDestroyed(graveyard);
    graveyard.clear();
}

void Scene::Render(Renderer& renderer) {
    renderer.BeginFrame(canvasSize_);
    // Group alpha multiplies down the tree; a fully transparent group draws nothing.
    struct Walker {
        Renderer& renderer;
        void Visit(Node& node, const Affine& parentWorld, float parentAlpha) {
            if (!node.activeSelf() || node.pendingDestroy()) return;
            const Affine world = parentWorld * node.LocalMatrix();
            const float alpha = parentAlpha * node.alpha();
            if (alpha <= 0.001f) return;
            for (auto& component : node.components()) {
                if (!component->IsAlive() || !component->enabled()) continue;
                if (auto* image = component->AsImage()) {
                    Color color = image->color();
                    color.a *= alpha;
                    if (color.a <= 0.001f) continue;
                    ImageDraw draw;
                    draw.sprite = image->sprite().empty() ? nullptr : &image->sprite();
                    draw.world = world;
                    draw.size = node.size();
                    draw.color = color;
                    draw.type = image->type;
                    draw.fillAmount = image->fillAmount();
                    draw.sliceBorder = image->sliceBorder;
                    renderer.DrawImage(draw);
                } else if (auto* text = component->AsText()) {
                    if (text->text().empty()) continue;
                    Color color = text->color();
                    color.a *= alpha;
                    Color outline = text->outlineColor;
                    outline.a *= alpha;
                    TextDraw draw;
                    draw.text = &text->text();
                    draw.world = world;
                    draw.size = node.size();
                    draw.fontSize = text->fontSize;
                    draw.color = color;
                    draw.outlineColor = outline;
                    draw.outlineWidth = text->outlineWidth;
                    draw.bold = text->bold;
                    draw.align = text->align;
                    draw.wrap = text->wrap;
                    if (!text->language.empty()) draw.language = &text->language;
                    renderer.DrawText(draw);
                }
            }
            for (size_t i = 0; i < node.childCount(); ++i) Visit(*node.child(i), world, alpha);
        }
    };
    Walker{renderer}.Visit(*root_, Affine{}, 1.0f);
    renderer.EndFrame();
    dirty_ = false;
}

}  // namespace engine
