// The node tree: lookups by path, the drawing order of siblings and moving a node to a new
// parent with or without keeping where it shows on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_fixture.h"

namespace {

using engine::Node;
using engine::Vec3;
using scene_test::SceneTest;

std::vector<std::string> ChildNames(const Node* node) {
    std::vector<std::string> names;
    for (size_t i = 0; i < node->childCount(); ++i) names.push_back(node->child(i)->name());
    return names;
}

class NodeHierarchyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        lobby = root()->CreateChild("Lobby");
        Node* bg = lobby->CreateChild("BG");
        gold = bg->CreateChild("Gold");
        goldBtn = gold->CreateChild("GoldBtn");
        bg->CreateChild("Gem");
    }
    Node* lobby = nullptr;
    Node* gold = nullptr;
    Node* goldBtn = nullptr;
};

TEST_F(NodeHierarchyTest, FindFollowsPathsBelowTheNode) {
    struct Case {
        const char* path;
        const char* expected;  // the found node's path from the lobby, or nullptr
    } cases[] = {
        {"BG", "BG"},         {"BG/Gold", "BG/Gold"},  {"BG/Gold/GoldBtn", "BG/Gold/GoldBtn"},
        {"BG/Gem", "BG/Gem"}, {"BG/Missing", nullptr}, {"BG/Missing/GoldBtn", nullptr},
        {"Gold", nullptr},  // only direct children match the first part
        {"GoldBtn", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Node* found = lobby->Find(c.path);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->PathFrom(lobby), c.expected);
        }
    }
}

TEST_F(NodeHierarchyTest, PathFromNamesTheChainBelowTheAncestor) {
    EXPECT_EQ(goldBtn->PathFrom(lobby), "BG/Gold/GoldBtn");
    EXPECT_EQ(goldBtn->PathFrom(gold), "GoldBtn");
    EXPECT_EQ(goldBtn->PathFrom(root()), "Lobby/BG/Gold/GoldBtn");
    EXPECT_EQ(lobby->Find(goldBtn->PathFrom(lobby)), goldBtn);
}

TEST_F(NodeHierarchyTest, FindSkipsDestroyedNodes) {
    Node::Destroy(gold);
    EXPECT_EQ(lobby->Find("BG/Gold"), nullptr);
    EXPECT_EQ(lobby->Find("BG/Gold/GoldBtn"), nullptr);
    // A new node of the same name is found at once, before the old one's memory goes.
    Node* replacement = lobby->Find("BG")->CreateChild("Gold");
    EXPECT_EQ(lobby->Find("BG/Gold"), replacement);
}

TEST_F(NodeHierarchyTest, SiblingOrderFollowsTheReorderingCalls) {
    Node* panel = root()->CreateChild("Panel");
    Node* a = panel->CreateChild("A");
    Node* b = panel->CreateChild("B");
    Node* c = panel->CreateChild("C");
    Node* d = panel->CreateChild("D");
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"A", "B", "C", "D"}));

    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_EQ(c->GetSiblingIndex(), 0);

    c->SetAsLastSibling();
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"A", "B", "D", "C"}));
    EXPECT_EQ(c->GetSiblingIndex(), 3);

    a->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"B", "D", "A", "C"}));

    // Out-of-range indices land at the ends instead of failing.
    d->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"B", "A", "C", "D"}));
    b->SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"B", "A", "C", "D"}));
    a->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(NodeHierarchyTest, SetParentKeepsLocalOrWorldPosition) {
    Node* from = root()->CreateChild("From");
    from->SetLocalPosition({100, 50, 0});
    Node* to = root()->CreateChild("To");
    to->SetLocalPosition({-200, 300, 0});
    to->SetLocalScale({2, 2, 1});

    Node* kept = from->CreateChild("KeepsWorld");
    kept->SetLocalPosition({10, 20, 0});
    Node* moved = from->CreateChild("KeepsLocal");
    moved->SetLocalPosition({10, 20, 0});

    kept->SetParent(to, true);
    EXPECT_EQ(kept->parent(), to);
    EXPECT_NEAR(kept->WorldPosition().x, 110, 1e-3);
    EXPECT_NEAR(kept->WorldPosition().y, 70, 1e-3);
    // (110, 70) seen from a parent at (−200, 300) scaled twice.
    EXPECT_NEAR(kept->localPosition().x, 155, 1e-3);
    EXPECT_NEAR(kept->localPosition().y, -115, 1e-3);

    moved->SetParent(to);
    EXPECT_EQ(moved->parent(), to);
    EXPECT_EQ(moved->localPosition(), (Vec3{10, 20, 0}));
    EXPECT_NEAR(moved->WorldPosition().x, -180, 1e-3);
    EXPECT_NEAR(moved->WorldPosition().y, 340, 1e-3);

    EXPECT_EQ(ChildNames(to), (std::vector<std::string>{"KeepsWorld", "KeepsLocal"}));
    EXPECT_EQ(from->childCount(), 0u);
}

TEST_F(NodeHierarchyTest, SetParentRefusesToMakeACycle) {
    Node* bg = lobby->Find("BG");
    bg->SetParent(goldBtn);  // its own descendant
    EXPECT_EQ(bg->parent(), lobby);
    bg->SetParent(bg);
    EXPECT_EQ(bg->parent(), lobby);
    EXPECT_TRUE(goldBtn->IsDescendantOf(lobby));
}

TEST_F(NodeHierarchyTest, SetParentUnderAnInactiveNodeDeactivatesTheSubtree) {
    Node* hidden = root()->CreateChild("Hidden");
    hidden->SetActive(false);
    auto* probe = AddProbe(gold, "gold", false);
    journal.clear();
    gold->SetParent(hidden);
    EXPECT_FALSE(gold->activeInHierarchy());
    EXPECT_TRUE(gold->activeSelf());
    EXPECT_EQ(journal, (scene_test::Journal{"gold.OnDisable"}));
    journal.clear();
    gold->SetParent(lobby);
    EXPECT_TRUE(probe->isActiveAndEnabled());
    EXPECT_EQ(journal, (scene_test::Journal{"gold.OnEnable"}));
}

}  // namespace
