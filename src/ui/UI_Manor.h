#pragma once
#include <array>
#include <string>

#include "engine/Routine.h"
#include "meta/FarmCrops.h"
#include "meta/FarmLevel.h"
#include "ui/AUIBase.h"

namespace engine {
// Forward declarations are enough here because the class holds these widgets only as pointers;
// code that uses their members has to include the full definitions.
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

// The farm: twelve plots that grow crops on the wall clock, the farm level and its bar, the
// seed store with its buy dialog, the fertilizer and the shovel, and the harvest panel. The
// rules are in meta/FarmPlots; this screen shows them and takes the taps.
class UI_Manor : public AUIBase {
public:
    // Taken from the farm rules rather than repeated, so plots_ and bIsPlayAnimation change size
    // with FarmLevel::kPlots at the next build.
    static constexpr int kPlots = FarmLevel::kPlots;
    static constexpr int kSeedTypes = FarmCrops::kTypes;

    void UpdateGoldText();
    void UpdateExpText();
    void OnClickLandBtn(int indexLand);
    void useSeed(int type);
    void sureBuyLand();
    void showSeedStore(int nType);
    void closeSeedStore();
    void GetSeedBtnCallBack(int type);
    void lessSeedCallBack();
    void moreSeedCallBack();
    void sureBuySeedCallBack();
    void CancleCallBack();
    void HideRewardCallBack();
    void useFertilizerCallBack();
    void useShovelCallBack();
    void showHideBtnCount();
    void manorLevelUp();
    void ShovelLand(int plot);
    void Close() override;

    // Read by tests and the dump.
    bool fertilizerOn() const { return bIsUseFertilizer; }
    bool shovelOn() const { return bIsUseShovel; }
    int buySeedCount() const { return m_nWillBuyCount; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct PlotNodes {
        engine::Node* button = nullptr;
        engine::Node* coverGray = nullptr;
        engine::Node* seed = nullptr;
        engine::Node* extend = nullptr;
        engine::Node* info = nullptr;
        int drawnAt = 0;  // the plot's place in the drawing order, as the prefab has it
    };
    // Once a second while the farm is open: ripens what is due and redraws the growing crops.
    void RefreshPlots();
    void ShowPlots();
    void ShowPlot(int plot, int nextShown);
    void ShowCropPicture(int plot, int seedType, int stage);
    void ShowEmptyPicture(int plot);
    void ShowInfo(int plot);
    void HideInfos();
    void HideInfosNow();
    void ShowStoreButtons();
    void ShowBuyCount();
    void ShowHarvest(int gold, int seedType);
    void switchFertilizerState(bool on);
    void switchShovelState(bool on);
    void SelectTools(bool fertilizer, bool shovel);
    void Prompt(const std::string& message);
    void StartToolAnimation(int plot, const char* prefab, engine::Vec3 at);
    engine::Routine waitTimeChangeLandTime(engine::Node* effObj, int nIndex);
    engine::Routine waitTimeChangeLandState(engine::Node* effObj, int nIndex);
    void TestButtonCheck(int plot);

    std::array<PlotNodes, kPlots> plots_{};
    float infoBeside_ = 0;  // how far right of its plot the prefab puts a plot's info panel
    int raisedPlot_ = -1;   // the plot drawn over the others while its info panel shows
    // The braces set each flag to false; without them a std::array of bool would start with
    // indeterminate values.
    std::array<bool, kPlots> bIsPlayAnimation{};
    bool bIsUseFertilizer = false, bIsUseShovel = false;
    int hideBtnShowCount = 0;
    // A plot of -1 lies outside 0 to kPlots - 1, so it matches no plot.
    int revealCount_ = 0, revealPlot_ = -1;  // settings; 0 keeps the test button hidden
    int m_nShowStoreType = 0;
    // The count starts at 1, so buySeedCount() reads 1 on a fresh screen.
    int m_nWillBuySeedType = 0, m_nWillBuyCount = 1;
    // Plot 0 is a real plot, so -1 stands for no click yet.
    int m_nLastClickIndex = -1;
    int nShowPromptTime = 0;
    engine::Slider* slider_exp = nullptr;
    engine::Text* text_manorLevel = nullptr;
    engine::Text* text_manorExp = nullptr;
    engine::Text* text_gold = nullptr;
    engine::Text* usePropInfoText = nullptr;
    engine::Node* noNeedPromptBg = nullptr;
    engine::Node* btn_manorLevelUp = nullptr;
    engine::Node* objSeedStore = nullptr;
    engine::Node* objBuySeed = nullptr;
    engine::Node* objCanBuyPanel = nullptr;
    engine::Node* objGameGetPanel = nullptr;
    engine::Node* objPomptReward = nullptr;
};
