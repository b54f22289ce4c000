#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameEvent.h"
#include "meta/GoldPurchase.h"
#include "ui/AUIBase.h"

namespace engine {
class Text;
}
class BasicTween;

// The shop: packs of gold for money under the minors' spending limits, and ball skins for
// gold, each to preview and to wear. The packs, the skins' prices and where each entry sits
// are layout data of the prefab (assets/UI/UI_Shop.json).
class UI_Shop : public AUIBase {
public:
    // The open shop; null while none exists.
    static UI_Shop* Instance();

    GameEvent<> onUpdateGold;
    GameEvent<> onClosePanel;
    std::vector<GoldPurchase::Pack> configs;  // the gold packs
    std::vector<engine::Node*> recharge;      // one entry per pack: "Reward", "Price", "Price/Price"
    std::map<std::string, int> goodsInfo;     // a pack's commodity id → its index, for a store's answers
    std::vector<engine::Node*> skin;          // one entry per skin: "Price" (with "Price/Text"), "Preview"
    std::vector<int32_t> skinConfigs;         // the skins' gold prices, in the order of `skin`
    engine::Node* closeBtn = nullptr;
    engine::Node* CZTiShiUI = nullptr;  // the message panel
    bool isGameUI = false;              // opened from the game screen

    void SetEvent(GameEvent<> updateGold, GameEvent<> closePanel);
    void UpdateGold();
    void BuyOnclick_Buy(int index);
    void SkinInit(int index);
    void SinkOnclick(int index);
    void PreviewOnclick(int index);
    void ShowTiShiUI(const std::string& context);
    void HideCZTiShiUI();
    void CloseUI();
    void Close() override { CloseUI(); }

    // The last message shown, while it shows or after; empty before any.
    const std::string& LastMessage() const { return lastMessage_; }
    int SkinCount() const { return static_cast<int>(std::min(skin.size(), skinConfigs.size())); }
    int PackCount() const { return static_cast<int>(std::min(recharge.size(), configs.size())); }

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowGold();
    void RedrawRound();

    std::vector<std::string> rechargePaths_, skinPaths_;
    std::string previewPanelPath_ = "PreviewPanel";
    float messageSeconds_ = 1.0f;
    engine::Node* previewPanel_ = nullptr;
    engine::Text* contextText_ = nullptr;
    BasicTween* messageTween_ = nullptr;
    engine::Text* goldText_ = nullptr;
    std::string lastMessage_;
};
