// Which control takes a tap: the raycast target drawn on top at the point, handed to the
// nearest button above it; a tap is a press and a release over that same control.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Widgets.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Node;
using engine::Vec2;
using scene_test::SceneTest;

class SceneInputTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        back = MakeButton(root(), "Back", {0, 0}, {400, 400});
        front = MakeButton(root(), "Front", {100, 0}, {200, 200});
    }
    Node* MakeButton(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
        Node* node = parent->CreateChild(name);
        node->SetLocalPosition({position.x, position.y, 0});
        node->SetSize(size);
        node->AddComponent<engine::Image>();
        node->AddComponent<engine::Button>()->AddListener([this, name] { clicks += name + ";"; });
        return node;
    }
    void Rebuild() {
        TearDown();
        SetUp();
    }
    std::string HitName(Vec2 point) const {
        Node* hit = scene_->HitTest(point);
        return hit ? hit->name() : "-";
    }
    std::string ClickName(Vec2 point) const {
        engine::Clickable* target = scene_->ClickTargetAt(point);
        return target ? target->node()->name() : "-";
    }
    void Tap(Vec2 down, Vec2 up) {
        scene().PointerDown(down);
        scene().PointerUp(up);
        Frames(1);
    }
    Node* back = nullptr;
    Node* front = nullptr;
    std::string clicks;
};

TEST_F(SceneInputTest, HitTestPicksTheTopmostActiveRaycastTarget) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        Vec2 point;
        const char* expected;
    } cases[] = {
        {"later sibling is drawn over the earlier one", [] {}, {150, 0}, "Front"},
        {"outside the front one", [] {}, {-150, 0}, "Back"},
        {"outside both", [] {}, {300, 0}, "-"},
        {"first sibling goes under", [&] { front->SetAsFirstSibling(); }, {150, 0}, "Back"},
        {"inactive node is skipped", [&] { front->SetActive(false); }, {150, 0}, "Back"},
        {"non-raycast image is skipped",
         [&] { front->GetComponent<engine::Image>()->raycastTarget = false; },
         {150, 0},
         "Back"},
        {"disabled image is skipped",
         [&] { front->GetComponent<engine::Image>()->SetEnabled(false); },
         {150, 0},
         "Back"},
        {"text catches no taps by default",
         [&] {
             Node* label = front->CreateChild("Label");
             label->AddComponent<engine::Text>()->SetText("Play");
         },
         {100, 0},
         "Front"},
        {"child is drawn over its parent",
         [&] { front->CreateChild("Icon")->AddComponent<engine::Image>(); },
         {100, 0},
         "Icon"},
        {"inactive parent hides its child",
         [&] {
             back->SetAsLastSibling();
             back->CreateChild("Badge")->AddComponent<engine::Image>();
             back->SetActive(false);
         },
         {50, 0},
         "Front"},
        {"scaled parent enlarges the hit area",
         [&] {
             front->SetLocalScale({1.5f, 1.5f, 1});
         },
         {240, 140},
         "Front"},
        {"rotation turns the hit area",
         [&] {
             front->SetSize({300, 40});
             front->SetLocalRotation(90);
         },
         {100, 120},
         "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        c.arrange();
        EXPECT_EQ(HitName(c.point), c.expected);
    }
}

TEST_F(SceneInputTest, ClickTargetWalksUpToTheNearestButton) {
    Node* panel = root()->CreateChild("Panel");
    panel->SetLocalPosition({0, -500, 0});
    panel->AddComponent<engine::Button>();
    Node* icon = panel->CreateChild("Icon");
    icon->AddComponent<engine::Image>();
    Node* inner = icon->CreateChild("Inner");
    inner->SetSize({40, 40});
    inner->AddComponent<engine::Button>();
    Node* dot = inner->CreateChild("Dot");
    dot->SetSize({40, 40});
    dot->AddComponent<engine::Image>();

    EXPECT_EQ(ClickName({0, -500}), "Inner");   // the dot's nearest button
    EXPECT_EQ(ClickName({40, -500}), "Panel");  // the icon's nearest button
    EXPECT_EQ(ClickName({150, 0}), "Front");
    inner->GetComponent<engine::Button>()->SetEnabled(false);
    EXPECT_EQ(ClickName({0, -500}), "Panel");

    Node* plain = root()->CreateChild("Plain");
    plain->SetLocalPosition({0, 500, 0});
    plain->AddComponent<engine::Image>();
    EXPECT_EQ(HitName({0, 500}), "Plain");
    EXPECT_EQ(ClickName({0, 500}), "-");
}

TEST_F(SceneInputTest, TapIsAPressAndAReleaseOverTheSameControl) {
    Node* icon = front->CreateChild("Icon");
    icon->SetSize({50, 50});
    icon->AddComponent<engine::Image>();
    struct Case {
        const char* name;
        Vec2 down, up;
        const char* expected;
    } cases[] = {
        {"press and release on the front button", {150, 0}, {160, 10}, "Front;"},
        {"release on the button's own icon", {150, 0}, {100, 0}, "Front;"},
        {"press on one control, release on another", {150, 0}, {-150, 0}, ""},
        {"press on empty space, release on a button", {300, 300}, {150, 0}, ""},
        {"press on a button, release on empty space", {150, 0}, {300, 300}, ""},
        {"back button where the front one does not cover it", {-150, 100}, {-100, -100}, "Back;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.expected);
    }
}

TEST_F(SceneInputTest, PressAndReleaseMayComeInDifferentFrames) {
    scene().PointerDown({150, 0});
    Frames(2);
    EXPECT_EQ(clicks, "");
    scene().PointerUp({150, 0});
    Frames(1);
    EXPECT_EQ(clicks, "Front;");
}

// A touch the system takes away (a gesture of its own, a call coming in) ends without a
// release: nothing is tapped, not even by a release that comes after it.
TEST_F(SceneInputTest, APressTheSystemCancelsTapsNothing) {
    struct Case {
        const char* name;
        bool cancelInTheSameFrame;
    } cases[] = {{"cancelled in the frame of the press", true}, {"cancelled frames later", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        scene().PointerDown({150, 0});
        if (!c.cancelInTheSameFrame) Frames(2);
        scene().PointerCancel();
        Frames(1);
        scene().PointerUp({150, 0});
        Frames(1);
        EXPECT_EQ(clicks, "");
        Tap({150, 0}, {150, 0});
        EXPECT_EQ(clicks, "Front;");
    }
}

TEST_F(SceneInputTest, NoTapReachesANonInteractableOrDestroyedButton) {
    front->GetComponent<engine::Button>()->interactable = false;
    Tap({150, 0}, {150, 0});
    EXPECT_EQ(clicks, "");

    front->GetComponent<engine::Button>()->interactable = true;
    scene().PointerDown({150, 0});
    Frames(1);
    Node::Destroy(front);
    scene().PointerUp({150, 0});
    Frames(1);
    EXPECT_EQ(clicks, "");  // not even the back button, which now lies under the release
}

}  // namespace

namespace {
// Typing reaches the text handler in the order it came, between the keys; with no handler it
// goes nowhere, and the keys still reach theirs.
TEST_F(SceneInputTest, TypingReachesTheTextHandlerInOrderWithTheKeys) {
    std::string seen;
    scene_->SetKeyHandler([&seen](engine::Key key) {
        seen += key == engine::Key::Enter ? "[Enter]" : "[key]";
        return true;
    });
    scene_->TypeText("7k");
    scene_->PressKey(engine::Key::Enter);
    scene_->EraseText();
    scene_->Frame(1.0f / 60);
    EXPECT_EQ(seen, "[Enter]") << "typing with no text handler goes nowhere";

    seen.clear();
    scene_->SetTextHandler([&seen](const engine::Scene::Typing& typing) { seen += typing.erase ? "<" : typing.text; });
    scene_->TypeText("7k");
    scene_->PressKey(engine::Key::Enter);
    scene_->EraseText();
    scene_->TypeText("Q");
    EXPECT_EQ(seen, "") << "handed over at the next frame";
    scene_->Frame(1.0f / 60);
    EXPECT_EQ(seen, "7k[Enter]<Q");
    scene_->SetTextHandler({});
    scene_->SetKeyHandler({});
}
}  // namespace
