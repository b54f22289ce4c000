// Building node trees from prefab data: fields, components by registered type name, nested
// prefab references, and the rule that a new subtree wakes only once it is complete.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "engine/scene_fixture.h"

namespace {

using engine::Node;
using engine::Resources;
using scene_test::SceneTest;
namespace fs = std::filesystem;

// What each instance saw when it woke: whether its whole prefab was already there.
class PrefabWitness : public engine::Behaviour {
public:
    static inline std::vector<std::string> seen;
    void Configure(const nlohmann::json& fields) override { tag = fields.value("tag", std::string("?")); }
    void Awake() override {
        const Node* top = node();
        while (top->parent() && top->parent()->parent()) top = top->parent();
        seen.push_back(tag + (top->Find("Body/Leaf") && top->Find("Footer") ? " saw all" : " saw part") +
                       (node()->GetComponent<engine::Image>() ? " +image" : ""));
    }
    std::string tag;
};

class PrefabTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::ComponentRegistry::Register<PrefabWitness>("PrefabWitness");
        PrefabWitness::seen.clear();
        savedRoots = Resources::Roots();
        folder = fs::temp_directory_path() / ("lineup_prefab_" + std::to_string(getpid()));
        fs::create_directories(folder / "Parts");
    }
    void TearDown() override {
        SceneTest::TearDown();
        Resources::SetRoots(savedRoots);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void WritePrefab(const std::string& path, const nlohmann::json& data) {
        std::ofstream(folder / (path + ".json")) << data.dump(2);
    }

    std::vector<std::string> savedRoots;
    fs::path folder;
};

const nlohmann::json kPanel = nlohmann::json::parse(R"({
  "name": "Panel", "pos": [10, -20], "size": [300, 200],
  "components": [{"type": "PrefabWitness", "tag": "panel"}, {"type": "Image", "raycast": false}],
  "children": [
    {"name": "Body", "components": [{"type": "PrefabWitness", "tag": "body"}],
     "children": [{"name": "Leaf", "scale": [2, 2], "components": [{"type": "Button", "interactable": false}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "PrefabWitness", "tag": "hidden"}]},
    {"name": "Footer", "components": [{"type": "Text", "text": "OK", "fontSize": 40, "enabled": false}]}
  ]
})");

TEST_F(PrefabTest, BuildsNodesFieldsAndComponents) {
    Node* panel = Resources::Instantiate(kPanel, root());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), root());
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->localPosition(), (engine::Vec3{10, -20, 0}));
    EXPECT_EQ(panel->size(), (engine::Vec2{300, 200}));
    ASSERT_NE(panel->GetComponent<engine::Image>(), nullptr);
    EXPECT_FALSE(panel->GetComponent<engine::Image>()->raycastTarget);

    Node* leaf = panel->Find("Body/Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->localScale().x, 2);
    ASSERT_NE(leaf->GetComponent<engine::Button>(), nullptr);
    EXPECT_FALSE(leaf->GetComponent<engine::Button>()->interactable);

    auto* footer = panel->Find("Footer")->GetComponent<engine::Text>();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->text(), "OK");
    EXPECT_EQ(footer->fontSize, 40);
    EXPECT_FALSE(footer->enabled());

    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_FALSE(panel->Find("Hidden")->activeSelf());
}

TEST_F(PrefabTest, SubtreeWakesOnlyOnceItIsComplete) {
    Resources::Instantiate(kPanel, root());
    // The inactive child stays asleep; the others see every node and component of the prefab.
    EXPECT_EQ(PrefabWitness::seen, (std::vector<std::string>{"panel saw all +image", "body saw all"}));
}

TEST_F(PrefabTest, PrefabInstantiatedInactiveWakesWhenActivated) {
    nlohmann::json data = kPanel;
    data["active"] = false;
    Node* panel = Resources::Instantiate(data, root());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    Frames(1);
    EXPECT_TRUE(PrefabWitness::seen.empty());
    panel->SetActive(true);
    EXPECT_EQ(PrefabWitness::seen, (std::vector<std::string>{"panel saw all +image", "body saw all"}));
    panel->Find("Hidden")->SetActive(true);
    EXPECT_EQ(PrefabWitness::seen.back(), "hidden saw all");
}

TEST_F(PrefabTest, UnknownComponentTypeIsLoggedAndSkipped) {
    const auto data = nlohmann::json::parse(R"({"name": "Box", "components": [
        {"type": "NoSuchWidget"}, {"type": "Image"}, {"notype": 1}]})");
    Node* box = Resources::Instantiate(data, root());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(engine::Log::Recent().find("unknown component type 'NoSuchWidget' on node Box"), std::string::npos);
    EXPECT_NE(engine::Log::Recent().find("unknown component type '' on node Box"), std::string::npos);
    EXPECT_EQ(box->components().size(), 1u);
    EXPECT_NE(box->GetComponent<engine::Image>(), nullptr);
}

TEST_F(PrefabTest, NestedPrefabReferenceIsBuiltFromTheResourceFolders) {
    WritePrefab("Parts/Card", nlohmann::json::parse(R"({
        "name": "Card", "size": [80, 120], "components": [{"type": "Image"}],
        "children": [{"name": "Title", "components": [{"type": "Text", "text": "Ace"}]}]})"));
    Resources::SetRoots({folder.string()});
    const auto hand = nlohmann::json::parse(R"({"name": "Hand", "children": [
        {"prefab": "Parts/Card", "name": "Left", "pos": [-100, 0]},
        {"prefab": "Parts/Missing", "name": "Lost"},
        {"prefab": "Parts/Card", "pos": [100, 0], "active": false,
         "components": [{"type": "Button"}]}]})");

    Node* built = Resources::Instantiate(hand, root());
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->childCount(), 2u);  // the missing reference is left out

    Node* left = built->child(0);
    EXPECT_EQ(left->name(), "Left");  // the reference's own fields win over the prefab's
    EXPECT_EQ(left->localPosition().x, -100);
    EXPECT_EQ(left->size(), (engine::Vec2{80, 120}));  // the prefab's, where the reference says nothing
    ASSERT_NE(left->Find("Title"), nullptr);
    EXPECT_EQ(left->Find("Title")->GetComponent<engine::Text>()->text(), "Ace");
    EXPECT_TRUE(left->activeInHierarchy());

    Node* right = built->child(1);
    EXPECT_EQ(right->name(), "Card");
    EXPECT_FALSE(right->activeSelf());
    EXPECT_NE(right->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(right->GetComponent<engine::Button>(), nullptr);  // added by the reference
}

TEST_F(PrefabTest, PrefabThatIncludesItselfStopsWithAnError) {
    WritePrefab("Parts/Loop", nlohmann::json::parse(R"({"name": "Loop", "children": [{"prefab": "Parts/Loop"}]})"));
    Resources::SetRoots({folder.string()});
    Node* loop = Resources::Instantiate("Parts/Loop", root());
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(engine::Log::Recent().find("nesting deeper than 64 levels"), std::string::npos);
}

}  // namespace
