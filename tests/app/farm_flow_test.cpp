// The farm played from the lobby: buying seeds, planting, closing or killing the game, moving
// the clock, coming back and harvesting; the tools, the plots that are not open yet, and the
// hidden test button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "engine/Clock.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "meta/FarmCrops.h"
#include "meta/FarmLevel.h"
#include "persist/GameSave.h"
#include "support/TestGame.h"
#include "ui/UIManager.h"

namespace {
const std::string kFarm = "UI_Manor/BG/";

std::string Plot(int plot) { return kFarm + "Land_" + std::to_string(plot); }

class FarmFlowTest : public ::testing::Test {
protected:
    explicit FarmFlowTest(TestGame::Setup setup = {}) : game(std::move(setup)) {}
    void SetUp() override { game.AcceptAgreementAndLogIn(); }
    void OpenFarm() {
        game.Tap("UI_Lobby/BG/ManorBtn");
        ASSERT_TRUE(game.IsOpen("UI_Manor"));
    }
    void Reopen(bool kill) {
        if (kill)
            game.Kill();
        else
            game.Restart();
        game.ReportLogin();
        OpenFarm();
    }
    // Buys tomato seeds from the store button: the dialog starts at one, "+" `more` times.
    void BuyTomatoes(int more) {
        game.Tap(kFarm + "SeedStoreBtn");
        game.Tap(kFarm + "SeedStore/BG/SeedGetBtn_0");
        for (int i = 0; i < more; ++i) game.Tap(kFarm + "BuySeed/BG/canBuyPanel/MoreBtn");
        game.Tap(kFarm + "BuySeed/BG/canBuyPanel/SureBtn");
        game.Tap(kFarm + "SeedStore/BG/GoBack");
    }
    void PlantTomato(int plot) {
        game.Tap(Plot(plot));
        game.Tap(kFarm + "SeedStore/BG/SeedUseBtn_0");
    }
    nlohmann::json PlotDump(int plot) { return game.Dump()["farm"][plot]; }
    int Gold() { return GameSave::Instance().Gold(); }
    engine::Vec2 NodeSize(const std::string& path) {
        engine::Node* farm = UIManager::Instance()->OpenScreen("UI_Manor");
        engine::Node* node = farm ? farm->Find(path.substr(std::string("UI_Manor/").size())) : nullptr;
        return node ? node->size() : engine::Vec2{};
    }
    float IconScale(const std::string& tool) {
        engine::Node* farm = UIManager::Instance()->OpenScreen("UI_Manor");
        engine::Node* icon = farm ? farm->Find("BG/" + tool + "/Icon") : nullptr;
        return icon ? icon->localScale().x : 0;
    }
    TestGame game;
};

class FarmTestButtonTest : public FarmFlowTest {
protected:
    FarmTestButtonTest() : FarmFlowTest(RevealOnPlotOne()) {}
    static TestGame::Setup RevealOnPlotOne() {
        TestGame::Setup setup;
        setup.settings = {{"farmTestRevealCount", "2"}, {"farmTestRevealPlot", "1"}};
        return setup;
    }
};
}  // namespace

TEST_F(FarmFlowTest, PlantCloseMoveTheClockReopenAndHarvest) {
    ASSERT_EQ(Gold(), 10);
    OpenFarm();
    EXPECT_EQ(game.TextAt(kFarm + "Gold/GoldValueText"), "10");
    EXPECT_EQ(game.TextAt(kFarm + "slider_exp/text_exp"), "0/3000");
    BuyTomatoes(5);  // 10 gold buy three at 3 gold each, however often "+" is tapped
    EXPECT_EQ(Gold(), 1);
    EXPECT_EQ(game.Dump()["farm_seeds"], (nlohmann::json{3, 0, 0, 0}));

    Reopen(/*kill=*/true);  // the purchase was committed whole
    EXPECT_EQ(Gold(), 1);
    EXPECT_EQ(game.Dump()["farm_seeds"], (nlohmann::json{3, 0, 0, 0}));

    game.Tap(Plot(0));
    EXPECT_TRUE(game.IsActive(kFarm + "SeedStore/BG/SeedUseBtn_0"));
    EXPECT_FALSE(game.IsActive(kFarm + "SeedStore/BG/SeedUseBtn_1"));
    EXPECT_TRUE(game.IsActive(kFarm + "SeedStore/BG/SeedGetBtn_1"));
    game.Tap(kFarm + "SeedStore/BG/SeedUseBtn_0");
    EXPECT_FALSE(game.IsActive(kFarm + "SeedStore"));
    EXPECT_EQ(PlotDump(0),
              (nlohmann::json{{"plot", 0}, {"state", 1}, {"seed", 0}, {"stage", 0}, {"ripe", "2026/12/23 16:00:00"}}));
    EXPECT_EQ(game.SpriteAt(Plot(0) + "/srpSeed"), "Sprites/Seed/seedType_0_0");

    Reopen(/*kill=*/true);  // the planting too
    EXPECT_EQ(PlotDump(0)["state"], 1);
    EXPECT_EQ(game.Dump()["farm_seeds"][0], 2);

    game.Restart();  // closed; five hours pass
    engine::Clock::AdvanceHours(5);
    game.ReportLogin();
    OpenFarm();
    EXPECT_EQ(PlotDump(0)["stage"], 2);
    EXPECT_EQ(game.SpriteAt(Plot(0) + "/srpSeed"), "Sprites/Seed/seedType_0_2");
    game.Tap(Plot(0));  // the info panel, no harvest yet
    EXPECT_EQ(game.TextAt(Plot(0) + "/infoBg/seedNameText"), "番茄");
    EXPECT_EQ(game.TextAt(Plot(0) + "/infoBg/seedGrowStateText"), "成熟中");
    EXPECT_EQ(game.TextAt(Plot(0) + "/infoBg/seedFertilizerStateText"), "未施肥");
    EXPECT_EQ(game.TextAt(Plot(0) + "/infoBg/seedRipeTimeText"), "1小时0分");
    game.Advance(5.5);
    EXPECT_FALSE(game.IsActive(Plot(0) + "/infoBg"));
    EXPECT_EQ(Gold(), 1);

    engine::Clock::AdvanceHours(1);  // ripens at the next refresh, while the farm is open
    game.Advance(1.5);
    EXPECT_EQ(PlotDump(0)["state"], 2);
    EXPECT_EQ(game.SpriteAt(Plot(0) + "/srpSeed"), "Sprites/Seed/seedType_0_3");

    game.Tap(Plot(0));
    EXPECT_TRUE(game.IsActive(kFarm + "PomptReward"));
    EXPECT_EQ(game.TextAt(kFarm + "PomptReward/BG/text_content"), "x5");
    EXPECT_EQ(Gold(), 6);
    EXPECT_EQ(game.Dump()["farm_exp"], 100);
    EXPECT_EQ(game.TextAt(kFarm + "slider_exp/text_exp"), "100/3000");
    game.Tap(kFarm + "PomptReward/BG/SureBtn");
    game.Tap(Plot(0));  // empty again: the store opens, nothing is paid twice
    EXPECT_TRUE(game.IsActive(kFarm + "SeedStore"));

    Reopen(/*kill=*/true);  // the harvest was committed whole
    engine::Clock::AdvanceHours(-48);
    game.Tap("UI_Manor/CloseBtn");
    OpenFarm();
    EXPECT_EQ(Gold(), 6);
    EXPECT_EQ(game.Dump()["farm_exp"], 100);
    EXPECT_EQ(PlotDump(0)["state"], 0);
    EXPECT_EQ(game.Dump()["farm_level"], 1);
}

TEST_F(FarmFlowTest, TheFarmRefreshesOnItsOwnSecondAndLeavesTheGamesFixedStepAlone) {
    const float gameStep = engine::Time::fixedDeltaTime();
    GameSave::Instance().SaveNewSeed(0, 1);
    OpenFarm();  // its second begins in this frame
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), gameStep);
    PlantTomato(0);  // two frames more
    EXPECT_EQ(game.SpriteAt(Plot(0) + "/srpSeed"), "Sprites/Seed/seedType_0_0");

    engine::Clock::AdvanceHours(FarmCrops::Of(0).ripeHours);
    game.Advance(0.9);  // 56 frames since the farm opened
    EXPECT_EQ(game.SpriteAt(Plot(0) + "/srpSeed"), "Sprites/Seed/seedType_0_0") << "no refresh before the second";
    game.Advance(0.1);
    EXPECT_EQ(game.SpriteAt(Plot(0) + "/srpSeed"), "Sprites/Seed/seedType_0_3") << "ripe at the first refresh";
    EXPECT_EQ(PlotDump(0)["state"], 2);

    game.Tap("UI_Manor/CloseBtn");
    game.Advance(2);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), gameStep);
}

TEST_F(FarmFlowTest, FertilizerAfterASecondAndShovelAfterConfirming) {
    GameSave::Instance().SaveNewSeed(0, 2);
    OpenFarm();
    PlantTomato(0);
    PlantTomato(1);
    engine::Clock::Advance(30 * 60);

    game.Tap(kFarm + "fertilizerBtn");
    EXPECT_TRUE(game.IsActive(kFarm + "usePropInfoText"));
    game.Tap(Plot(0));
    game.Tap(Plot(0));  // a second tap while the first works is ignored
    game.Advance(1.2);
    EXPECT_EQ(PlotDump(0)["ripe"], "2026/12/23 15:36:00");
    game.Tap(Plot(0));  // the same stage again: the hint, no change
    EXPECT_TRUE(game.IsActive(kFarm + "noNeedPromptBg"));
    game.Advance(1.2);
    EXPECT_EQ(PlotDump(0)["ripe"], "2026/12/23 15:36:00");
    game.Advance(4);
    EXPECT_FALSE(game.IsActive(kFarm + "noNeedPromptBg"));

    game.Tap(Plot(1));
    game.Tap("UI_Manor/CloseBtn");  // closed within the second: nothing changes
    OpenFarm();
    game.Advance(1.5);
    EXPECT_EQ(PlotDump(1)["ripe"], "2026/12/23 16:00:00");

    game.Tap(kFarm + "fertilizerBtn");
    EXPECT_FLOAT_EQ(IconScale("fertilizerBtn"), 1.2f);
    game.Tap(kFarm + "ShovelBtn");  // swaps the tools
    EXPECT_FLOAT_EQ(IconScale("fertilizerBtn"), 1.0f);
    EXPECT_FLOAT_EQ(IconScale("ShovelBtn"), 1.2f);
    EXPECT_EQ(game.TextAt(kFarm + "usePropInfoText"), "使用铲子可以铲除作物，清空土地");
    game.Tap(Plot(1));
    ASSERT_TRUE(game.IsOpen("UI_Prompt"));
    game.Tap("UI_Prompt/BG/CancleBtn");
    game.Advance(1);
    EXPECT_EQ(PlotDump(1)["state"], 1);
    game.Tap(Plot(1));
    game.Tap("UI_Prompt/BG/SureBtn");
    game.Advance(0.7);
    EXPECT_EQ(PlotDump(1)["state"], 0);
    EXPECT_EQ(game.SpriteAt(Plot(1) + "/srpSeed"), "Sprites/Manor/btn_manorLand+");
}

TEST_F(FarmFlowTest, ARipePlotIsHarvestedWhicheverToolIsOn) {
    GameSave::Instance().SaveNewSeed(0, 3);
    OpenFarm();
    game.Tap(kFarm + "SeedStoreBtn");  // opened to buy: no plant buttons, seeds held or not
    EXPECT_TRUE(game.IsActive(kFarm + "SeedStore/BG/SeedGetBtn_0"));
    EXPECT_EQ(game.TextAt(kFarm + "SeedStore/BG/SeedGetBtn_0/Text"), "购买");
    EXPECT_FALSE(game.IsActive(kFarm + "SeedStore/BG/SeedUseBtn_0"));
    game.Tap(kFarm + "SeedStore/BG/GoBack");
    PlantTomato(0);
    PlantTomato(1);
    engine::Clock::AdvanceHours(6);
    game.Advance(1.1);
    for (const char* tool : {"ShovelBtn", "fertilizerBtn"}) {
        SCOPED_TRACE(tool);
        const int gold = Gold();
        const int plot = std::string(tool) == "ShovelBtn" ? 0 : 1;
        game.Tap(kFarm + tool);
        const engine::Vec2 onPlot = NodeSize(Plot(plot) + "/srpSeed");
        game.Tap(Plot(plot));
        EXPECT_FALSE(game.IsOpen("UI_Prompt"));  // no shovel question: the crop is ripe
        EXPECT_TRUE(game.IsActive(kFarm + "PomptReward"));
        const engine::Vec2 onPanel = NodeSize(kFarm + "PomptReward/BG/Img_seed");  // the crop's own shape
        EXPECT_NEAR(onPanel.x / onPanel.y, onPlot.x / onPlot.y, 0.01);
        EXPECT_EQ(Gold(), gold + 5);
        EXPECT_EQ(PlotDump(plot)["state"], 0);
        game.Tap(kFarm + "PomptReward/BG/SureBtn");
        game.Advance(1.1);  // no tool animation left to change the plot afterwards
        EXPECT_EQ(PlotDump(plot)["state"], 0);
        game.Tap(kFarm + tool);
    }
    EXPECT_EQ(game.Dump()["farm_exp"], 200);
}

TEST_F(FarmFlowTest, PlotsNotOpenYetAndBuyingOne) {
    OpenFarm();
    EXPECT_TRUE(game.IsActive(Plot(3) + "/extend"));
    EXPECT_FALSE(game.IsActive(Plot(4) + "/extend"));
    EXPECT_NE(game.TapError(Plot(4)), "");  // disabled
    game.Tap(Plot(3));
    ASSERT_TRUE(game.IsOpen("UI_Prompt"));
    EXPECT_EQ(game.TextAt("UI_Prompt/BG/text_promptContent"), "该地块在达到等级3时可以解锁，解锁消耗100金币。");
    game.Tap("UI_Prompt/BG/SureBtn");

    // Experience enough for level 3 opens plot 3 at the next harvest.
    GameSave::Instance().SetManorExp(29950);
    GameSave::Instance().SaveNewSeed(0, 1);
    GameSave::Instance().SetGold(120);
    PlantTomato(0);
    engine::Clock::AdvanceHours(6);
    game.Advance(1.5);
    game.Tap(Plot(0));
    game.Tap(kFarm + "PomptReward/BG/SureBtn");
    EXPECT_EQ(game.Dump()["farm_level"], 3);
    EXPECT_EQ(game.TextAt(kFarm + "slider_exp/text_level"), "等级3");
    EXPECT_EQ(game.Dump()["farm"][3]["state"], -1);
    game.Tap(Plot(3));
    EXPECT_EQ(game.TextAt("UI_Prompt/BG/text_promptContent"), "购买该地需要100金币，确定购买么？");
    game.Tap("UI_Prompt/BG/SureBtn");
    EXPECT_EQ(Gold(), 25);
    EXPECT_EQ(game.Dump()["farm"][3]["state"], 0);
    game.Kill();
    game.ReportLogin();
    EXPECT_EQ(Gold(), 25);
    EXPECT_EQ(game.Dump()["farm"][3]["state"], 0);
}

TEST_F(FarmFlowTest, TheTestButtonStaysHiddenInANormalBuild) {
    GameSave::Instance().SaveNewSeed(0, 1);
    OpenFarm();
    PlantTomato(1);
    for (int i = 0; i < 12; ++i) {
        game.Tap(kFarm + "Gold");
        game.Tap(Plot(1));
        EXPECT_FALSE(game.IsActive(kFarm + "btn_manorLevelUp"));
    }
}

TEST_F(FarmTestButtonTest, RevealedByTheGoldTapsAndTheRevealPlot) {
    GameSave::Instance().SaveNewSeed(0, 1);
    OpenFarm();
    PlantTomato(1);
    game.Tap(kFarm + "Gold");
    game.Tap(Plot(1));  // one tap short
    EXPECT_FALSE(game.IsActive(kFarm + "btn_manorLevelUp"));
    game.Tap(kFarm + "Gold");
    game.Tap(kFarm + "Gold");
    game.Tap(Plot(1));
    ASSERT_TRUE(game.IsActive(kFarm + "btn_manorLevelUp"));
    game.Tap(kFarm + "btn_manorLevelUp");
    EXPECT_EQ(game.Dump()["farm_level"], 2);
    EXPECT_EQ(game.Dump()["farm_exp"], 12000);
    game.Tap("UI_Manor/CloseBtn");
    OpenFarm();
    EXPECT_FALSE(game.IsActive(kFarm + "btn_manorLevelUp"));
}

TEST_F(FarmFlowTest, SeedsWonAtTheEndOfARoundAreInTheStore) {
    GameSave::Instance().SaveNewSeed(2, 1);  // as the game-over screen pays a pumpkin seed
    OpenFarm();
    game.Tap(Plot(2));
    EXPECT_EQ(game.TextAt(kFarm + "SeedStore/BG/text_seedCount_2"), "x1");
    EXPECT_TRUE(game.IsActive(kFarm + "SeedStore/BG/SeedUseBtn_2"));
    EXPECT_TRUE(game.IsActive(kFarm + "SeedStore/BG/SeedGetBtn_3"));
    EXPECT_EQ(game.TextAt(kFarm + "SeedStore/BG/SeedGetBtn_3/Text"), "如何获得") << "not sold, so not offered for sale";
    game.Tap(kFarm + "SeedStore/BG/SeedGetBtn_3");  // the dialog says where it is won
    EXPECT_TRUE(game.IsActive(kFarm + "BuySeed/BG/gameGetPanel"));
    EXPECT_FALSE(game.IsActive(kFarm + "BuySeed/BG/canBuyPanel"));
    EXPECT_EQ(game.TextAt(kFarm + "BuySeed/BG/text_ripeNeedTime"), "36小时");
    game.Tap(kFarm + "BuySeed/BG/gameGetPanel/SureBtn");
    game.Tap(kFarm + "SeedStore/BG/SeedUseBtn_2");
    EXPECT_EQ(PlotDump(2)["seed"], 2);
    EXPECT_EQ(PlotDump(2)["ripe"], "2026/12/24 10:00:00");
}

TEST_F(FarmFlowTest, AnUnreadableRipeningTimeShowsJustSproutedAndGrowsAgainFromTheOpening) {
    GameSave& save = GameSave::Instance();
    save.ChangeLandState(0, FarmLevel::kGrowing);
    save.ChangeLandSeedType(0, 1);
    save.UpdateLandRipeTime(0, "24.12.2026 kl. 16");
    EXPECT_EQ(PlotDump(0), (nlohmann::json{{"plot", 0}, {"state", 1}, {"seed", 1}, {"stage", 0}, {"ripe", nullptr}}));
    OpenFarm();
    EXPECT_EQ(game.SpriteAt(Plot(0) + "/srpSeed"), "Sprites/Seed/seedType_1_0");
    EXPECT_EQ(PlotDump(0)["ripe"], "2026/12/24 10:00:00");  // a whole chili's growth from now
    game.Tap(Plot(0));                                      // no harvest
    EXPECT_FALSE(game.IsActive(kFarm + "PomptReward"));
    EXPECT_EQ(Gold(), 10);
}

TEST_F(FarmFlowTest, EveryControlIsLargeEnoughToTap) {
    GameSave::Instance().SaveNewSeed(0, 1);
    OpenFarm();
    auto check = [&](const char* view) {
        SCOPED_TRACE(view);
        game.Advance(0.3);  // past the panel's opening motion
        const nlohmann::json dump = game.Dump();
        int controls = 0;
        for (const auto& path : dump["buttons"]) {
            const std::string name = path.get<std::string>();
            if (name.rfind("UI_Manor/", 0) != 0) continue;
            ++controls;
            const auto& rect = dump["rects"][name];
            EXPECT_GE(rect[2].get<double>(), 88.0) << name;
            EXPECT_GE(rect[3].get<double>(), 88.0) << name;
        }
        EXPECT_GT(controls, 0);
    };
    check("plots");
    game.Tap(kFarm + "SeedStoreBtn");
    check("store");
    game.Tap(kFarm + "SeedStore/BG/SeedGetBtn_0");
    check("buying");
}

TEST_F(FarmFlowTest, AScriptMovesTheClockThroughATomatosStages) {
    GameSave::Instance().SaveNewSeed(0, 1);
    struct Step {
        const char* hours;
        int state, stage;
    };
    const Step steps[] = {
        {"1.9", 1, 0},  // 11:54
        {"0.2", 1, 1},  // 12:06
        {"2", 1, 2},    // 14:06
        {"1.8", 1, 2},  // 15:54
        {"0.2", 2, 3},  // 16:06: ripe at the next refresh
        {"-10", 2, 3},  // a clock set back leaves it ripe
    };
    std::string script = "tap UI_Lobby/BG/ManorBtn\ntap " + Plot(0) + "\ntap " + kFarm + "SeedStore/BG/SeedUseBtn_0\n";
    for (const Step& step : steps) script += std::string("clock ") + step.hours + "\nwait 1.1\ndump\n";
    ScriptDriver driver(game.app());
    std::istringstream in(script);
    std::ostringstream out, err;
    ASSERT_EQ(driver.Run(in, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.hours);
        ASSERT_TRUE(std::getline(lines, line));
        const nlohmann::json plot = nlohmann::json::parse(line)["farm"][0];
        EXPECT_EQ(plot["state"], step.state);
        EXPECT_EQ(plot["stage"], step.stage);
        EXPECT_EQ(plot["ripe"], "2026/12/23 16:00:00");
    }
}

namespace {
// A node's rectangle in canvas units, from its corners through its world transform.
struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    bool Inside(const Box& o) const { return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top; }
};
Box BoxOf(const engine::Node& node) {
    const engine::Affine world = node.WorldMatrix();
    const engine::Vec2 half = node.size() * 0.5f;
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (engine::Vec2 corner : {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, half.y}}) {
        const engine::Vec2 at = world.Apply(corner);
        box.left = std::min(box.left, at.x), box.right = std::max(box.right, at.x);
        box.bottom = std::min(box.bottom, at.y), box.top = std::max(box.top, at.y);
    }
    return box;
}
}  // namespace

// Every plot holds the tallest crop picture and shows its info panel in turn: the header, the
// fence, the plots, the signs, the panels and the tools keep clear of what is drawn over them.
TEST(FarmLayout, PlotsCropsSignsAndPanelsKeepClearOfEachOther) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{750, 1334}, Size{540, 1170}, Size{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        TestGame game(TestGame::Setup::Window(size.width, size.height));
        game.AcceptAgreementAndLogIn();
        GameSave& save = GameSave::Instance();
        for (int plot = 0; plot < FarmLevel::kPlots; ++plot) {  // tomatoes, the tallest crop, an hour from ripe
            save.ChangeLandState(plot, FarmLevel::kGrowing);
            save.ChangeLandSeedType(plot, 0);
            save.UpdateLandRipeTime(plot, engine::Clock::Now().AddHours(1).ToText());
        }
        game.Tap("UI_Lobby/BG/ManorBtn");
        engine::Node* bg = UIManager::Instance()->OpenScreen("UI_Manor")->Find("BG");
        ASSERT_NE(bg, nullptr);
        auto box = [&](const std::string& path) {
            engine::Node* node = bg->Find(path);
            EXPECT_NE(node, nullptr) << path;
            return node ? BoxOf(*node) : Box{};
        };
        const Box screen = BoxOf(*bg);
        const Box header[] = {box("Gold"), box("slider_exp"), box("slider_exp/text_level")};
        const Box fence = box("Fence");
        std::vector<Box> plots, crops;
        for (int plot = 0; plot < FarmLevel::kPlots; ++plot) {
            const std::string path = "Land_" + std::to_string(plot);
            SCOPED_TRACE(path);
            ASSERT_TRUE(game.IsActive(kFarm + path + "/srpSeed"));
            plots.push_back(box(path));
            crops.push_back(box(path + "/srpSeed"));
            EXPECT_FALSE(fence.Overlaps(plots.back()));
            EXPECT_TRUE(box(path + "/extend").Inside(plots.back()));  // the sign of a plot to open
            for (const Box& part : header) EXPECT_FALSE(part.Overlaps(crops.back()) || part.Overlaps(plots.back()));
        }
        for (int plot = 0; plot < FarmLevel::kPlots; ++plot) {
            const std::string path = "Land_" + std::to_string(plot);
            SCOPED_TRACE(path + "/infoBg");
            game.Tap(kFarm + path);
            ASSERT_TRUE(game.IsActive(kFarm + path + "/infoBg"));
            const Box info = box(path + "/infoBg");
            EXPECT_TRUE(info.Inside(screen));
            EXPECT_FALSE(info.Overlaps(crops[static_cast<size_t>(plot)])) << "the panel covers the crop it describes";
            for (const Box& part : header) EXPECT_FALSE(part.Overlaps(info));
            const int shownAt = bg->Find(path)->GetSiblingIndex();
            for (size_t other = 0; other < plots.size(); ++other) {
                const std::string otherPath = "Land_" + std::to_string(other);
                if (bg->Find(otherPath)->GetSiblingIndex() > shownAt) {  // drawn over it
                    EXPECT_FALSE(plots[other].Overlaps(info) || crops[other].Overlaps(info)) << otherPath;
                }
            }
        }
        const Box tools[] = {box("fertilizerBtn"), box("fertilizerBtn/Label"), box("SeedStoreBtn/Label"),
                             box("ShovelBtn"), box("ShovelBtn/Label")};
        for (const Box& plot : plots) EXPECT_FALSE(box("usePropInfoText").Overlaps(plot));
        for (const Box& tool : tools) {
            EXPECT_FALSE(box("usePropInfoText").Overlaps(tool));
            EXPECT_FALSE(box("btn_manorLevelUp").Overlaps(tool));
            EXPECT_TRUE(tool.Inside(screen));
        }
        EXPECT_TRUE(box("btn_manorLevelUp").Inside(screen));
        // A coin beside a number leaves the number room.
        EXPECT_FALSE(box("BuySeed/BG/RewardCoin").Overlaps(box("BuySeed/BG/text_rewardGold")));
        EXPECT_FALSE(box("BuySeed/BG/canBuyPanel/TotalCoin").Overlaps(box("BuySeed/BG/canBuyPanel/text_coastGold")));
        EXPECT_FALSE(box("PomptReward/BG/Coin").Overlaps(box("PomptReward/BG/text_content")));
    }
}
