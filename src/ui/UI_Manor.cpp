/*
 * Runs the farm screen: it draws the plots, seed store, purchase dialog, tools and harvest reward,
 * while FarmPlots applies the rules and GameSave holds gold, experience and seeds. A tap on a plot
 * goes through OnClickLandBtn, which branches on the plot's state and the selected tool, calls
 * FarmPlots directly or after a prompt or animation, and then redraws what changed. The last
 * tapped plot is remembered, because buying land and planting finish in later callbacks. A
 * one-second tick ripens crops and refreshes their pictures. Closing drops tool selection and
 * stops running animations.
 */
#include "ui/UI_Manor.h"

#include <string>
#include <utility>

#include "engine/Clock.h"
#include "engine/DelayCall.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "meta/FarmPlots.h"
#include "meta/FarmTiming.h"
#include "persist/BuildSettings.h"
#include "persist/GameSave.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Lobby.h"
#include "ui/UI_Prompt.h"

namespace {
// Each crop's picture has its own shape; these place it on the plot.
constexpr std::array<engine::Vec2, UI_Manor::kSeedTypes> kSeedSize = {{{138, 204}, {170, 159}, {184, 162}, {172, 163}}};
// Offsets on the plot, indexed by crop type in step with kSeedSize: a new crop needs an entry in
// both.
constexpr std::array<engine::Vec2, UI_Manor::kSeedTypes> kSeedPoint = {{{1, 52}, {3, 27}, {3, 27}, {3, 27}}};
constexpr engine::Vec2 kPlusSize{103, 75};
constexpr engine::Vec2 kPlusPoint{0, 3};
const char* const kEmptyPlotSprite = "Sprites/Manor/btn_manorLand+";
constexpr float kInfoSeconds = 5;
// Counted in RefreshPlots ticks, not seconds: three ticks bring the count from 3 to 0 and the
// fourth hides the notice, so it shows for between three and four seconds.
constexpr int kNoNeedTicks = 3;
constexpr std::array<const char*, FarmTiming::kStages> kStageKeys = {"farm.stage_0", "farm.stage_1", "farm.stage_2"};

std::string PlotPath(int plot) { return "BG/Land_" + std::to_string(plot); }
// Type 1 at stage 2 gives "Sprites/Seed/seedType_1_2". Growing crops use their growth stage; the
// ripe picture is the one numbered FarmTiming::kStages.
std::string SeedSprite(int type, int stage) {
    return "Sprites/Seed/seedType_" + std::to_string(type) + "_" + std::to_string(stage);
}
std::string Num(int64_t value) { return engine::TextTable::Number(value); }
std::string CropName(int type) { return engine::TextTable::Get(FarmCrops::Of(type).nameKey); }
GameSave& Save() { return GameSave::Instance(); }
void PlayCoins() {
    if (auto* sound = SoundManager::Instance()) sound->PlayGameSound("coin");
}

// A dialog's picture of the ripe crop, in the crop's own proportions.
void ShowRipePicture(engine::Node* picture, int type) {
    if (!picture) return;
    if (auto* image = picture->GetComponent<engine::Image>()) image->SetSprite(SeedSprite(type, FarmTiming::kStages));
    // An unknown type falls back to the first crop's size so that the array is not read out of
    // range. Type 0 is drawn at 110.4 by 163.2, which is 138 by 204 times 0.8.
    const engine::Vec2 size = kSeedSize[static_cast<size_t>(FarmCrops::IsType(type) ? type : 0)];
    picture->SetSize({size.x * 0.8f, size.y * 0.8f});
}

// A missing root, child or label is passed over, so callers can hand in nodes that FindNode did
// not find.
void SetText(engine::Node* root, const std::string& path, const std::string& text) {
    engine::Node* node = root ? root->Find(path) : nullptr;
    if (auto* label = node ? node->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}
void SetInteractable(engine::Node* node, bool on) {
    if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->interactable = on;
}
void Place(engine::Node* node, engine::Vec2 size, engine::Vec2 at) {
    if (!node) return;
    node->SetSize(size);
    node->SetLocalPosition({at.x, at.y, 0});
}
}  // namespace

// Looks up the nodes once and binds the buttons. Each plot's handler captures its own index by
// value, which is how OnClickLandBtn learns which plot was tapped.
void UI_Manor::Awake() {
    for (int plot = 0; plot < kPlots; ++plot) {
        const std::string path = PlotPath(plot);
        PlotNodes& nodes = plots_[static_cast<size_t>(plot)];
        nodes.button = FindNode(path);
        nodes.coverGray = FindNode(path + "/coverGray");
        nodes.seed = FindNode(path + "/srpSeed");
        nodes.extend = FindNode(path + "/extend");
        nodes.info = FindNode(path + "/infoBg");
        // The original drawing order, which HideInfosNow puts back after ShowInfo has raised the
        // plot.
        if (nodes.button) nodes.drawnAt = nodes.button->GetSiblingIndex();
        // Read here, before ShowInfo moves any panel. One distance serves all plots, so the panels
        // are expected to share the same x in the prefab.
        if (nodes.info) infoBeside_ = nodes.info->localPosition().x;
        BindButton(path, [this, plot] { OnClickLandBtn(plot); });
    }
    slider_exp = FindComponent<engine::Slider>("BG/slider_exp");
    text_manorLevel = FindComponent<engine::Text>("BG/slider_exp/text_level");
    text_manorExp = FindComponent<engine::Text>("BG/slider_exp/text_exp");
    text_gold = FindComponent<engine::Text>("BG/Gold/GoldValueText");
    usePropInfoText = FindComponent<engine::Text>("BG/usePropInfoText");
    noNeedPromptBg = FindNode("BG/noNeedPromptBg");
    btn_manorLevelUp = FindNode("BG/btn_manorLevelUp");
    objSeedStore = FindNode("BG/SeedStore");
    objBuySeed = FindNode("BG/BuySeed");
    objCanBuyPanel = FindNode("BG/BuySeed/BG/canBuyPanel");
    objGameGetPanel = FindNode("BG/BuySeed/BG/gameGetPanel");
    objPomptReward = FindNode("BG/PomptReward");

    BindButton("CloseBtn", [this] { Close(); });
    BindButton("BG/SeedStoreBtn", [this] {
        PlayButtonSound("normal_btn");
        showSeedStore(1);
    });
    BindButton("BG/fertilizerBtn", [this] { useFertilizerCallBack(); });
    BindButton("BG/ShovelBtn", [this] { useShovelCallBack(); });
    BindButton("BG/Gold", [this] { showHideBtnCount(); });
    BindButton("BG/btn_manorLevelUp", [this] { manorLevelUp(); });
    for (int type = 0; type < kSeedTypes; ++type) {
        const std::string index = std::to_string(type);
        BindButton("BG/SeedStore/BG/SeedGetBtn_" + index, [this, type] { GetSeedBtnCallBack(type); });
        BindButton("BG/SeedStore/BG/SeedUseBtn_" + index, [this, type] { useSeed(type); });
    }
    BindButton("BG/SeedStore/BG/GoBack", [this] { closeSeedStore(); });
    BindButton("BG/BuySeed/BG/canBuyPanel/LessBtn", [this] { lessSeedCallBack(); });
    BindButton("BG/BuySeed/BG/canBuyPanel/MoreBtn", [this] { moreSeedCallBack(); });
    BindButton("BG/BuySeed/BG/canBuyPanel/SureBtn", [this] { sureBuySeedCallBack(); });
    BindButton("BG/BuySeed/BG/CancleBtn", [this] { CancleCallBack(); });
    BindButton("BG/BuySeed/BG/gameGetPanel/SureBtn", [this] { CancleCallBack(); });
    BindButton("BG/PomptReward/BG/SureBtn", [this] { HideRewardCallBack(); });
    // ShowInfo schedules this by name, and OnClickLandBtn and Close look for it by the same name.
    RegisterMethod("HideInfos", [this] { HideInfosNow(); });

    // The test button stays hidden unless the build names a reveal count and plot.
    revealCount_ = BuildSettings::GetInt("farmTestRevealCount", 0);
    // The default of -1 matches no plot, and a count of 0 switches the whole reveal off.
    revealPlot_ = BuildSettings::GetInt("farmTestRevealPlot", -1);
}

// Resets the overlays left from the last visit, then ripens before drawing, so crops that finished
// while the farm was closed appear ripe at once.
void UI_Manor::OnEnable() {
    m_nShowStoreType = 0;
    for (engine::Node* overlay : {objSeedStore, objBuySeed, objPomptReward, noNeedPromptBg, btn_manorLevelUp})
        if (overlay) overlay->SetActive(false);
    if (usePropInfoText) usePropInfoText->node()->SetActive(false);
    HideInfosNow();
    FarmPlots::Ripen(engine::Clock::Now());
    UpdateExpText();
    UpdateGoldText();
    ShowPlots();
    // The farm's own second, which ends when the farm closes; the game's fixed step is not
    // the farm's to change.
    Common::DelayCall::Interval(*this, 1000, [this] { RefreshPlots(); });
}

// Both tools are switched off separately because turning one off leaves the other as it is.
void UI_Manor::OnDisable() {
    switchFertilizerState(false);
    switchShovelState(false);
    StopAllRoutines();  // a tool still working when the farm closes has no effect
    // The stopped routines would have cleared these flags themselves. Left set, a flag would make
    // its plot ignore both tools on the next visit.
    bIsPlayAnimation = {};
}

// Runs once a second. Ripen comes first so that Look reports a crop that has just finished as
// ripe. Only pictures are changed here; size, position and button state are left to ShowPlot.
void UI_Manor::RefreshPlots() {
    const engine::DateTime now = engine::Clock::Now();
    FarmPlots::Ripen(now);
    for (int plot = 0; plot < kPlots; ++plot) {
        const FarmPlots::Plot look = FarmPlots::Look(plot);
        if (look.state == FarmLevel::kRipe) {
            ShowCropPicture(plot, look.seedType, FarmTiming::kStages);
        } else if (look.state == FarmLevel::kGrowing && look.ripe) {
            ShowCropPicture(plot, look.seedType,
                            FarmTiming::GrowthStage(FarmCrops::Of(look.seedType).ripeHours, *look.ripe, now));
        }
    }
    // The fertilizer notice is timed by this tick rather than by an Invoke: OnClickLandBtn sets
    // the count, and each tick lowers it until the notice is hidden.
    if (noNeedPromptBg) {
        if (nShowPromptTime <= 0)
            noNeedPromptBg->SetActive(false);
        else
            --nShowPromptTime;
    }
}

// The lobby shows the same saved gold, so its label is refreshed together with the farm's.
void UI_Manor::UpdateGoldText() {
    if (text_gold) text_gold->SetText(Num(Save().Gold()));
    if (auto* lobby = UI_Lobby::Instance()) lobby->UpdateGoldText();
}

void UI_Manor::UpdateExpText() {
    const FarmLevel::Progress progress = FarmLevel::ForExp(Save().ManorExp(), Save().ManorLevel());
    if (text_manorLevel)
        text_manorLevel->SetText(engine::TextTable::Format("farm.level", {{"level", Num(progress.level)}}));
    if (text_manorExp) text_manorExp->SetText(Num(progress.exp) + "/" + Num(progress.target));
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    if (slider_exp) slider_exp->SetValue(static_cast<float>(progress.exp) / static_cast<float>(progress.target));
}

// The next plot on offer depends on the manor level, so it is worked out once and passed to every
// plot. Anything that may change the level needs this full redraw, not a single ShowPlot.
void UI_Manor::ShowPlots() {
    const int nextShown = FarmLevel::NextPlotShown(Save().ManorLevel());
    for (int plot = 0; plot < kPlots; ++plot) ShowPlot(plot, nextShown);
}

void UI_Manor::ShowPlot(int plot, int nextShown) {
    const PlotNodes& nodes = plots_[static_cast<size_t>(plot)];
    const FarmPlots::Plot look = FarmPlots::Look(plot);
    // Of the locked plots only the next one on offer can be tapped, and OnClickLandBtn answers
    // that tap with the level and cost it needs.
    SetInteractable(nodes.button, look.state != FarmLevel::kLocked || plot == nextShown);
    // Relies on the numeric order of the FarmLevel states: kForSale and everything above it is
    // covered.
    if (nodes.coverGray) nodes.coverGray->SetActive(look.state >= FarmLevel::kForSale);
    if (nodes.extend)
        nodes.extend->SetActive(look.state == FarmLevel::kForSale ||
                                (look.state == FarmLevel::kLocked && plot == nextShown));
    switch (look.state) {
        case FarmLevel::kEmpty:
            ShowEmptyPicture(plot);
            break;
        case FarmLevel::kGrowing:
        case FarmLevel::kRipe: {
            const int stage =
                look.state == FarmLevel::kRipe || !look.ripe
                    ? FarmTiming::kStages
                    : FarmTiming::GrowthStage(FarmCrops::Of(look.seedType).ripeHours, *look.ripe, engine::Clock::Now());
            // A growing crop without a ripe time has no stage to work out, so it is drawn at stage
            // 0 whatever the value above says.
            if (look.state == FarmLevel::kGrowing && !look.ripe) {
                ShowCropPicture(plot, look.seedType, 0);
            } else {
                ShowCropPicture(plot, look.seedType, stage);
            }
            const auto type = static_cast<size_t>(look.seedType);
            Place(nodes.seed, kSeedSize[type], kSeedPoint[type]);
            break;
        }
        // Plots that hold no usable land hide the seed node; the other cases switch it on again
        // through ShowCropPicture or ShowEmptyPicture.
        default:
            if (nodes.seed) nodes.seed->SetActive(false);
    }
}

void UI_Manor::ShowCropPicture(int plot, int seedType, int stage) {
    engine::Node* seed = plots_[static_cast<size_t>(plot)].seed;
    if (!seed) return;
    seed->SetActive(true);
    if (auto* image = seed->GetComponent<engine::Image>()) image->SetSprite(SeedSprite(seedType, stage));
}

// The plus sign shares the node used for crops, so its size and position must be set again here;
// otherwise it would keep those of the last crop.
void UI_Manor::ShowEmptyPicture(int plot) {
    engine::Node* seed = plots_[static_cast<size_t>(plot)].seed;
    if (!seed) return;
    seed->SetActive(true);
    if (auto* image = seed->GetComponent<engine::Image>()) image->SetSprite(kEmptyPlotSprite);
    Place(seed, kPlusSize, kPlusPoint);
}

void UI_Manor::Prompt(const std::string& message) {
    if (auto* prompt = UIManager::OpenOnTop<UI_Prompt>("UI_Prompt")) prompt->SetEvent({}, message);
}

// Handles a tap on a plot. A locked plot only explains itself and returns before any state
// changes; after that the tap is remembered and the plot's state decides, with the shovel or
// fertilizer taking precedence over the info panel and the seed store.
void UI_Manor::OnClickLandBtn(int indexLand) {
    if (indexLand < 0 || indexLand >= kPlots) return;
    PlayButtonSound("normal_btn");
    const FarmPlots::Plot look = FarmPlots::Look(indexLand);
    const auto at = static_cast<size_t>(indexLand);
    if (look.state == FarmLevel::kLocked) {
        Prompt(engine::TextTable::Format("farm.locked_plot", {{"level", Num(FarmLevel::kLandCanUseLevel[at])},
                                                              {"cost", Num(FarmLevel::kLandCost[at])}}));
        return;
    }
    if (indexLand != revealPlot_) hideBtnShowCount = 0;
    // A pending timer belongs to the panel opened by an earlier tap. Left running, it would close
    // the next panel before its five seconds are up.
    if (IsInvoking("HideInfos")) {
        CancelInvoke("HideInfos");
        HideInfosNow();
    }
    // sureBuyLand and useSeed act on this index later, so it has to be set before the prompt or
    // the store opens.
    m_nLastClickIndex = indexLand;

    switch (look.state) {
        case FarmLevel::kForSale: {
            const std::string cost = Num(FarmLevel::kLandCost[at]);
            if (Save().Gold() < FarmLevel::kLandCost[at]) {
                Prompt(engine::TextTable::Format("farm.no_gold_for_plot", {{"cost", cost}}));
                return;
            }
            // The prompt can outlive the farm screen, so its callback holds a Ref and does nothing
            // once the farm is gone.
            engine::Ref<UI_Manor> self(this);
            if (auto* prompt = UIManager::OpenOnTop<UI_Prompt>("UI_Prompt"))
                prompt->SetEvent(GameEvent<>::Bind(this,
                                                   [self] {
                                                       if (self) self->sureBuyLand();
                                                   }),
                                 engine::TextTable::Format("farm.buy_plot", {{"cost", cost}}));
            return;
        }
        case FarmLevel::kRipe:
            // An empty result means nothing was harvested, and then nothing is redrawn. Otherwise
            // all plots are drawn again, since the experience shown may bring a new level and with
            // it another plot on offer.
            if (const auto harvest = FarmPlots::HarvestPlot(indexLand)) {
                PlayCoins();
                UpdateGoldText();
                UpdateExpText();
                ShowPlots();
                ShowHarvest(harvest->gold, harvest->seedType);
            }
            return;
        case FarmLevel::kGrowing:
            if (bIsUseShovel) {
                // The busy flag is only tested here; ShovelLand sets it after the player confirms.
                // Setting it now would leave the plot blocked if the prompt were refused.
                if (bIsPlayAnimation[at]) return;
                engine::Ref<UI_Manor> self(this);
                if (auto* prompt = UIManager::OpenOnTop<UI_Prompt>("UI_Prompt"))
                    prompt->SetEventIndex(GameEvent<int>::Bind(this,
                                                               [self](int plot) {
                                                                   if (self) self->ShovelLand(plot);
                                                               }),
                                          indexLand, engine::TextTable::Get("farm.shovel_confirm"));
            } else if (bIsUseFertilizer) {
                if (bIsPlayAnimation[at]) return;
                bIsPlayAnimation[at] = true;
                const int stage = look.ripe ? FarmTiming::GrowthStage(FarmCrops::Of(look.seedType).ripeHours,
                                                                      *look.ripe, engine::Clock::Now())
                                            : 0;
                // If the crop's current stage is already fertilized, the notice appears as well.
                // The animation runs in either case, and the result of Fertilize at its end
                // decides whether anything is redrawn.
                if (look.fertilizedStage >= stage && noNeedPromptBg) {
                    noNeedPromptBg->SetActive(true);
                    nShowPromptTime = kNoNeedTicks;
                }
                StartToolAnimation(indexLand, "Animation/animation_fertilizer", {60, 30, -1});
            } else {
                ShowInfo(indexLand);
                TestButtonCheck(indexLand);
            }
            return;
        case FarmLevel::kEmpty:
            // Clearing an empty plot costs no crop, so the shovel works without the confirmation
            // asked for on a growing one.
            if (bIsUseShovel) {
                if (bIsPlayAnimation[at]) return;
                bIsPlayAnimation[at] = true;
                ShovelLand(indexLand);
            } else if (bIsUseFertilizer) {
                if (bIsPlayAnimation[at]) return;
                bIsPlayAnimation[at] = true;
                StartToolAnimation(indexLand, "Animation/animation_fertilizer", {60, 30, -1});
            } else {
                showSeedStore(0);
            }
            return;
        default:
            engine::Log::Warning("Farm plot " + Num(indexLand) + " has the unknown state " + Num(look.state));
    }
}

// Plays a tool's effect on a plot and starts the routine that does the work when the effect ends.
// The routine starts even if the effect could not be built, because it also clears the plot's busy
// flag.
void UI_Manor::StartToolAnimation(int plot, const char* prefab, engine::Vec3 at) {
    engine::Node* button = plots_[static_cast<size_t>(plot)].button;
    engine::Node* effect = button ? engine::Resources::Instantiate(prefab, button) : nullptr;
    if (effect) {
        // Rows further down the screen stand nearer: a larger effect for each row of three.
        const int row = plot / 3;
        // Plot 4 is in row 1, so its scale is (7 + 82) / 100 = 0.89; row 0 gets 0.82.
        const float scale = static_cast<float>(row * 7 + 82) / 100.0f;
        effect->SetLocalPosition(at);
        effect->SetLocalRotation(0);
        effect->SetLocalScale({scale, scale, scale});
    }
    // The tool is told from the prefab's path: a path without "fertilizer" gets the shovel's sound
    // and routine.
    const bool fertilizer = std::string(prefab).find("fertilizer") != std::string::npos;
    if (auto* sound = SoundManager::Instance()) sound->PlayPropSound(fertilizer ? "prop_move_ball" : "prop_chuizi");
    StartRoutine(fertilizer ? waitTimeChangeLandTime(effect, plot) : waitTimeChangeLandState(effect, plot));
}

// Applies the fertilizer one second after the tap. The effect is held by a Ref because it may be
// destroyed during the wait, and the growth stage is judged by the clock at the end, not at the
// tap.
engine::Routine UI_Manor::waitTimeChangeLandTime(engine::Node* effObj, int nIndex) {
    engine::Ref<engine::Node> effect(effObj);
    co_await engine::Wait{1.0f};
    bIsPlayAnimation[static_cast<size_t>(nIndex)] = false;
    if (effect) engine::Node::Destroy(effect.get());
    if (FarmPlots::Fertilize(nIndex, engine::Clock::Now())) ShowPlots();
}

engine::Routine UI_Manor::waitTimeChangeLandState(engine::Node* effObj, int nIndex) {
    engine::Ref<engine::Node> effect(effObj);
    co_await engine::Wait{0.5f};
    bIsPlayAnimation[static_cast<size_t>(nIndex)] = false;
    if (effect) engine::Node::Destroy(effect.get());
    // Shovelling changes this plot alone, so one ShowPlot is enough here, unlike after
    // fertilizing.
    if (FarmPlots::Shovel(nIndex)) ShowPlot(nIndex, FarmLevel::NextPlotShown(Save().ManorLevel()));
}

// Also the callback of the shovel prompt, so it checks the index itself and marks the plot busy
// before the effect starts.
void UI_Manor::ShovelLand(int plot) {
    if (plot < 0 || plot >= kPlots) return;
    bIsPlayAnimation[static_cast<size_t>(plot)] = true;
    StartToolAnimation(plot, "Animation/animation_shovel", {30, 60, -1});
}

// Fills and shows the panel of a growing crop, then schedules its hiding. Without a ripe time
// there is no time left to show, and the panel stays closed.
void UI_Manor::ShowInfo(int plot) {
    const FarmPlots::Plot look = FarmPlots::Look(plot);
    engine::Node* info = plots_[static_cast<size_t>(plot)].info;
    if (!info || !look.ripe) return;
    const engine::DateTime now = engine::Clock::Now();
    const int stage = FarmTiming::GrowthStage(FarmCrops::Of(look.seedType).ripeHours, *look.ripe, now);
    const FarmTiming::Left left = FarmTiming::TimeLeft(*look.ripe, now);
    SetText(info, "seedNameText", CropName(look.seedType));
    SetText(info, "seedFertilizerStateText",
            engine::TextTable::Get(look.fertilizedStage < stage ? "farm.not_fertilized" : "farm.fertilized"));
    SetText(info, "seedGrowStateText",
            engine::TextTable::Get(kStageKeys[static_cast<size_t>(FarmTiming::NamedStage(stage))]));
    SetText(info, "seedRipeTimeText",
            engine::TextTable::Format("farm.time_left", {{"hours", Num(left.hours)}, {"minutes", Num(left.minutes)}}));
    // The panel stands beside the crop it describes, towards the middle of the farm: right of
    // it as the prefab places it, left of it in the right-hand column. It lies over the
    // neighbouring plot, so its plot is drawn over the others while it shows.
    const engine::Vec3 at = info->localPosition();
    // With three plots to a row, a remainder of 2 marks the right-hand column, such as plots 2 and
    // 5. The x is set from infoBeside_ each time; negating the panel's current x would flip its
    // side at every showing.
    const bool rightColumn = plot % 3 == 2;
    info->SetLocalPosition({rightColumn ? -infoBeside_ : infoBeside_, at.y, at.z});
    if (engine::Node* button = plots_[static_cast<size_t>(plot)].button; button && plots_.back().button) {
        // Taking the last plot's index moves this button above all plots without passing other
        // nodes that follow them. raisedPlot_ remembers the one plot to put back.
        button->SetSiblingIndex(plots_.back().button->GetSiblingIndex());
        raisedPlot_ = plot;
    }
    info->SetActive(true);
    Invoke("HideInfos", kInfoSeconds);
}

// Hides every panel and returns the raised plot to its place. It can be called at any time: with
// no plot raised, raisedPlot_ is -1 and the order is left alone.
void UI_Manor::HideInfosNow() {
    for (const PlotNodes& nodes : plots_)
        if (nodes.info) nodes.info->SetActive(false);
    if (raisedPlot_ >= 0) {
        const PlotNodes& raised = plots_[static_cast<size_t>(raisedPlot_)];
        if (raised.button) raised.button->SetSiblingIndex(raised.drawnAt);
        raisedPlot_ = -1;
    }
}

// Shows the test button when the gold display was tapped exactly revealCount_ times before this
// plot. With a count of 3, three gold taps and then a tap on the growing reveal plot show it. The
// count then moves to 4, so the next gold tap starts again from 0.
void UI_Manor::TestButtonCheck(int plot) {
    if (revealCount_ <= 0 || plot != revealPlot_ || !btn_manorLevelUp) return;
    if (hideBtnShowCount == revealCount_) {
        hideBtnShowCount = revealCount_ + 1;
        btn_manorLevelUp->SetActive(true);
    } else if (!btn_manorLevelUp->activeSelf()) {
        hideBtnShowCount = 0;
    }
}

// Counts up to revealCount_ and then wraps: with 3 it runs 1, 2, 3, 0, so one tap too many loses
// the sequence. Tapping another unlocked plot or opening the store clears it too.
void UI_Manor::showHideBtnCount() {
    if (revealCount_ <= 0) return;
    hideBtnShowCount = hideBtnShowCount >= revealCount_ ? 0 : hideBtnShowCount + 1;
}

void UI_Manor::manorLevelUp() {
    PlayButtonSound("normal_btn");
    FarmPlots::TestLevelUp();
    UpdateExpText();
    ShowPlots();
}

// Called from the prompt. BuyPlot checks the purchase again at this moment, and any result but
// Bought leaves the screen unchanged.
void UI_Manor::sureBuyLand() {
    const int plot = m_nLastClickIndex;
    if (FarmPlots::BuyPlot(plot) != FarmPlots::BuyPlotResult::Bought) return;
    PlayCoins();
    UpdateGoldText();
    ShowPlot(plot, FarmLevel::NextPlotShown(Save().ManorLevel()));
}

// Plants on the last tapped plot. Lacking a seed keeps the store open so the player can get one;
// every other result closes it.
void UI_Manor::useSeed(int type) {
    PlayButtonSound("normal_btn");
    const FarmPlots::PlantResult result = FarmPlots::Plant(m_nLastClickIndex, type, engine::Clock::Now());
    if (result == FarmPlots::PlantResult::NoSeed) {
        Prompt(engine::TextTable::Format("farm.no_seed", {{"crop", CropName(type)}}));
        return;
    }
    if (result == FarmPlots::PlantResult::Planted) ShowPlots();
    closeSeedStore();
}

// Type 0 opens the store for planting on the tapped empty plot; 1, from the store button, opens it
// for buying only.
void UI_Manor::showSeedStore(int nType) {
    hideBtnShowCount = 0;
    m_nShowStoreType = nType;
    if (objSeedStore) objSeedStore->SetActive(true);
    ShowStoreButtons();
}

void UI_Manor::ShowStoreButtons() {
    for (int type = 0; type < kSeedTypes; ++type) {
        const std::string index = std::to_string(type);
        const int owned = Save().mySeeds[static_cast<size_t>(type)];
        engine::Node* get = FindNode("BG/SeedStore/BG/SeedGetBtn_" + index);
        engine::Node* use = FindNode("BG/SeedStore/BG/SeedUseBtn_" + index);
        const bool planting = m_nShowStoreType == 0;
        // While planting, each crop shows one of its two buttons: with 0 owned it is the get
        // button, with 2 the use button. When only buying, the get button always shows and the use
        // button never does.
        if (get) get->SetActive(!planting || owned < 1);
        if (use) use->SetActive(planting && owned >= 1);
        // A seed that is not sold is only won in play: its button says so instead of "buy".
        SetText(get, "Text", engine::TextTable::Get(FarmCrops::IsSold(type) ? "farm.buy" : "farm.how_to_get"));
        SetInteractable(get, owned < FarmCrops::kMaxOwned);
        if (auto* count = FindComponent<engine::Text>("BG/SeedStore/BG/text_seedCount_" + index))
            count->SetText("x" + Num(owned));
    }
}

void UI_Manor::closeSeedStore() {
    if (objSeedStore) objSeedStore->SetActive(false);
}

// Opens the purchase dialog for a crop. Sold crops get the counter and price; others get the panel
// saying how they are won. A full stock or an unknown type ends the call, and a sold crop needs
// gold for at least one seed.
void UI_Manor::GetSeedBtnCallBack(int type) {
    PlayButtonSound("normal_btn");
    if (!FarmCrops::IsType(type) || Save().mySeeds[static_cast<size_t>(type)] >= FarmCrops::kMaxOwned) return;
    if (FarmCrops::IsSold(type) && Save().Gold() < FarmCrops::Of(type).price) {
        Prompt(engine::TextTable::Get("farm.no_gold_for_seed"));
        return;
    }
    const FarmCrops::Crop& crop = FarmCrops::Of(type);
    if (objBuySeed) objBuySeed->SetActive(true);
    SetText(objBuySeed, "BG/text_seedName", engine::TextTable::Get(crop.seedNameKey));
    SetText(objBuySeed, "BG/text_ripeNeedTime",
            engine::TextTable::Format("farm.ripe_hours", {{"hours", Num(crop.ripeHours)}}));
    SetText(objBuySeed, "BG/text_rewardGold", Num(crop.rewardGold));
    ShowRipePicture(objBuySeed ? objBuySeed->Find("BG/ImgSeed") : nullptr, type);
    const bool sold = FarmCrops::IsSold(type);
    if (objGameGetPanel) objGameGetPanel->SetActive(!sold);
    if (objCanBuyPanel) objCanBuyPanel->SetActive(sold);
    if (!sold) return;
    // Each opening starts again at one seed. The type is stored first because ShowBuyCount
    // multiplies by that crop's price.
    m_nWillBuySeedType = type;
    m_nWillBuyCount = 1;
    SetText(objCanBuyPanel, "text_seedSinglePrice", Num(crop.price));
    ShowBuyCount();
}

void UI_Manor::ShowBuyCount() {
    SetText(objCanBuyPanel, "text_buySeedCount", Num(m_nWillBuyCount));
    SetText(objCanBuyPanel, "text_coastGold", Num(m_nWillBuyCount * FarmCrops::Of(m_nWillBuySeedType).price));
}

void UI_Manor::lessSeedCallBack() {
    PlayButtonSound("normal_btn");
    // The count does not go below 1, so the dialog cannot ask for an empty purchase.
    if (m_nWillBuyCount >= 2) --m_nWillBuyCount;
    ShowBuyCount();
}

void UI_Manor::moreSeedCallBack() {
    PlayButtonSound("normal_btn");
    // The limit is asked for at each tap rather than kept, so it follows the current save. At the
    // limit the tap only redraws the same count.
    if (m_nWillBuyCount < FarmPlots::MostSeedsToBuy(m_nWillBuySeedType)) ++m_nWillBuyCount;
    ShowBuyCount();
}

// BuySeeds decides whether the purchase goes through. If it fails, the dialog stays open with its
// count, so the player can lower it; on success the store's counts are redrawn before the dialog
// closes.
void UI_Manor::sureBuySeedCallBack() {
    if (!FarmPlots::BuySeeds(m_nWillBuySeedType, m_nWillBuyCount)) {
        Prompt(engine::TextTable::Get("farm.no_gold_for_seed"));
        return;
    }
    PlayCoins();
    UpdateGoldText();
    ShowStoreButtons();
    if (objBuySeed) objBuySeed->SetActive(false);
}

void UI_Manor::CancleCallBack() {
    PlayButtonSound("normal_btn");
    if (objBuySeed) objBuySeed->SetActive(false);
}

// The gold has already been added by HarvestPlot; this panel only reports it, and closing it
// changes nothing in the save.
void UI_Manor::ShowHarvest(int gold, int seedType) {
    if (!objPomptReward) return;
    objPomptReward->SetActive(true);
    SetText(objPomptReward, "BG/text_content", "x" + Num(gold));
    ShowRipePicture(objPomptReward->Find("BG/Img_seed"), seedType);
}

void UI_Manor::HideRewardCallBack() {
    PlayButtonSound("normal_btn");
    if (objPomptReward) objPomptReward->SetActive(false);
}

void UI_Manor::useFertilizerCallBack() {
    PlayButtonSound("normal_btn");
    switchFertilizerState(!bIsUseFertilizer);
}

void UI_Manor::useShovelCallBack() {
    PlayButtonSound("normal_btn");
    switchShovelState(!bIsUseShovel);
}

// Turning a tool on turns the other off; turning one off keeps the other. So at most one tool is
// selected, which OnClickLandBtn relies on when it tests them in turn.
void UI_Manor::switchFertilizerState(bool on) { SelectTools(on, on ? false : bIsUseShovel); }
void UI_Manor::switchShovelState(bool on) { SelectTools(on ? false : bIsUseFertilizer, on); }

// The one place where the two tool flags are written, so the icons and the info line stay in step
// with them. The selected icon grows to 1.2 and the other returns to 1.
void UI_Manor::SelectTools(bool fertilizer, bool shovel) {
    bIsUseFertilizer = fertilizer;
    bIsUseShovel = shovel;
    // The selected tool's picture stands out; its line tells what it does.
    for (auto [path, on] : {std::pair{"BG/fertilizerBtn/Icon", fertilizer}, std::pair{"BG/ShovelBtn/Icon", shovel}}) {
        const float scale = on ? 1.2f : 1.0f;
        if (engine::Node* icon = FindNode(path)) icon->SetLocalScale({scale, scale, 1});
    }
    if (!usePropInfoText) return;
    usePropInfoText->node()->SetActive(fertilizer || shovel);
    if (fertilizer || shovel)
        usePropInfoText->SetText(engine::TextTable::Get(fertilizer ? "farm.fertilizer_info" : "farm.shovel_info"));
}

void UI_Manor::Close() {
    PlayButtonSound("btn_close");
    // The screen is put back to its resting state before CloseDialog, so no tool, panel or timer
    // is still showing or pending while it closes.
    switchFertilizerState(false);
    switchShovelState(false);
    if (IsInvoking("HideInfos")) CancelInvoke("HideInfos");
    HideInfosNow();
    if (btn_manorLevelUp) btn_manorLevelUp->SetActive(false);
    CloseDialog(*this, "UI_Manor");
}
