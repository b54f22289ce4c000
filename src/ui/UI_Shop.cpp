#include "ui/UI_Shop.h"

#include <nlohmann/json.hpp>

#include "balls/BallManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "meta/SkinWardrobe.h"
#include "persist/CurrentPlayer.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "platform/PaymentService.h"
#include "ui/BasicTween.h"
#include "ui/CloseDialog.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_Game.h"

namespace {
// A skin's price button: grey while worn, green to put on, orange to buy.
const char* const kWornButton = "Sprites/UI/btn_grey";
const char* const kUseButton = "Sprites/UI/btn_green";
const char* const kBuyButton = "Sprites/UI/btn_orange";

int32_t NonNegative(const nlohmann::json& entry, const char* field, const std::string& what) {
    const auto it = entry.find(field);
    if (it == entry.end() || !it->is_number_integer()) {
        engine::Log::Warning("UI_Shop: " + what + " has no whole number \"" + field + "\"; taking 0");
        return 0;
    }
    const int64_t value = it->get<int64_t>();
    if (value < 0 || value > INT32_MAX) {
        engine::Log::Warning("UI_Shop: " + what + " has \"" + field + "\" " + std::to_string(value) + "; taking 0");
        return 0;
    }
    return static_cast<int32_t>(value);
}

std::string SkinButtonText(SkinWardrobe::Look look, int32_t price) {
    switch (look) {
        case SkinWardrobe::Look::Worn:
            return engine::TextTable::Get("shop.skin_in_use");
        case SkinWardrobe::Look::Owned:
            return engine::TextTable::Get("shop.skin_use");
        case SkinWardrobe::Look::ForSale:
            break;
    }
    if (price == 0) return engine::TextTable::Get("shop.skin_free");
    return engine::TextTable::Format("shop.skin_price", {{"gold", engine::TextTable::Number(price)}});
}

const char* SkinButtonSprite(SkinWardrobe::Look look) {
    switch (look) {
        case SkinWardrobe::Look::Worn:
            return kWornButton;
        case SkinWardrobe::Look::Owned:
            return kUseButton;
        case SkinWardrobe::Look::ForSale:
            break;
    }
    return kBuyButton;
}

std::vector<std::string> Paths(const nlohmann::json& fields, const char* name) {
    std::vector<std::string> paths;
    if (auto it = fields.find(name); it != fields.end() && it->is_array())
        for (const auto& path : *it)
            if (path.is_string()) paths.push_back(path.get<std::string>());
    return paths;
}
}  // namespace

UI_Shop* UI_Shop::Instance() { return engine::Registered<UI_Shop>::Get(); }

void UI_Shop::Configure(const nlohmann::json& fields) {
    if (auto it = fields.find("configs"); it != fields.end() && it->is_array()) {
        for (const auto& entry : *it) {
            const std::string what = "pack " + std::to_string(configs.size());
            GoldPurchase::Pack pack{NonNegative(entry, "gold", what), NonNegative(entry, "price", what), {}};
            if (auto id = entry.find("commodityId"); id != entry.end() && id->is_string()) pack.commodityId = *id;
            configs.push_back(pack);
        }
    }
    if (auto it = fields.find("skinConfigs"); it != fields.end() && it->is_array())
        for (const auto& entry : *it)
            skinConfigs.push_back(NonNegative(entry, "gold", "skin " + std::to_string(skinConfigs.size())));
    rechargePaths_ = Paths(fields, "recharge");
    skinPaths_ = Paths(fields, "skin");
    if (auto it = fields.find("previewPanel"); it != fields.end() && it->is_string()) previewPanelPath_ = *it;
    if (auto it = fields.find("messageSeconds"); it != fields.end() && it->is_number() && it->get<float>() > 0)
        messageSeconds_ = it->get<float>();
}

void UI_Shop::Awake() {
    engine::Registered<UI_Shop>::Replace(this);
    closeBtn = FindNode("CloseBtn");
    BindButton("CloseBtn", [this] { CloseUI(); });
    CZTiShiUI = FindNode("BG/CZTiShiUI");
    contextText_ = FindComponent<engine::Text>("BG/CZTiShiUI/BG/ContextText");
    messageTween_ = FindComponent<BasicTween>("BG/CZTiShiUI/BG");
    goldText_ = FindComponent<engine::Text>("BG/Gold/GoldValueText");
    previewPanel_ = FindNode(previewPanelPath_);
    RegisterMethod("HideCZTiShiUI", [this] { HideCZTiShiUI(); });

    for (const std::string& path : rechargePaths_) recharge.push_back(FindNode(path));
    if (recharge.size() != configs.size())
        engine::Log::Warning("UI_Shop: " + std::to_string(configs.size()) + " packs for " +
                             std::to_string(recharge.size()) + " entries; the extra ones are left out");
    for (int i = 0; i < PackCount(); ++i) {
        const GoldPurchase::Pack& pack = configs[static_cast<size_t>(i)];
        goodsInfo[pack.commodityId] = i;
        const std::string& entry = rechargePaths_[static_cast<size_t>(i)];
        if (auto* reward = FindComponent<engine::Text>(entry + "/Reward"))
            reward->SetText(
                engine::TextTable::Format("shop.pack_gold", {{"gold", engine::TextTable::Number(pack.gold)}}));
        if (auto* price = FindComponent<engine::Text>(entry + "/Price/Price"))
            price->SetText(engine::TextTable::Format("shop.pack_price", {{"price", std::to_string(pack.price)}}));
        BindButton(entry + "/Price", [this, i] { BuyOnclick_Buy(i); });
    }

    for (const std::string& path : skinPaths_) skin.push_back(FindNode(path));
    if (skin.size() != skinConfigs.size())
        engine::Log::Warning("UI_Shop: " + std::to_string(skinConfigs.size()) + " skin prices for " +
                             std::to_string(skin.size()) + " entries; the extra ones are left out");
    SkinInit(SkinWardrobe::Worn());
    for (int i = 0; i < SkinCount(); ++i) {
        const std::string& entry = skinPaths_[static_cast<size_t>(i)];
        BindButton(entry + "/Price", [this, i] { SinkOnclick(i); });
        BindButton(entry + "/Preview", [this, i] { PreviewOnclick(i); });
        if (previewPanel_ && static_cast<size_t>(i) < previewPanel_->childCount())
            if (auto* back = previewPanel_->child(static_cast<size_t>(i))->Find("Button"))
                if (auto* button = back->GetComponent<engine::Button>())
                    button->AddListener(this, [this] {
                        PlayButtonSound("normal_btn");
                        if (previewPanel_) previewPanel_->SetActive(false);
                    });
    }
}

void UI_Shop::OnEnable() {
    ShowGold();
    SkinInit(SkinWardrobe::Worn());
}

void UI_Shop::OnDestroy() { engine::Registered<UI_Shop>::Withdraw(this); }

void UI_Shop::SetEvent(GameEvent<> updateGold, GameEvent<> closePanel) {
    onUpdateGold = std::move(updateGold);
    onClosePanel = std::move(closePanel);
}

void UI_Shop::UpdateGold() {
    ShowGold();
    GameEvent<> updateGold = onUpdateGold;
    updateGold.Invoke();
}

void UI_Shop::ShowGold() {
    if (goldText_) goldText_->SetText(engine::TextTable::Number(GameSave::Instance().Gold()));
}

void UI_Shop::BuyOnclick_Buy(int index) {
    PlayButtonSound("normal_btn");
    if (index < 0 || index >= PackCount()) return;
    const GoldPurchase::Pack pack = configs[static_cast<size_t>(index)];
    engine::Log::Info("shop: gold pack " + pack.commodityId + " chosen for " + std::to_string(pack.price) + " yuan");
    const int age = CurrentPlayer::Ins().UserAge;

    // A new period's empty total is kept whether or not the purchase is allowed; the credit
    // comes in a commit of its own, whose outcome the player is told.
    const GoldPurchase::Review review = GoldPurchase::Check(pack, age, engine::Clock::Now());
    PreferenceStore::Save();
    if (review.verdict != SpendingLimits::Verdict::Allowed) {
        UpdateGold();
        ShowTiShiUI(GoldPurchase::Message(review, age));
        return;
    }
    engine::Ref<UI_Shop> self(this);
    PaymentService::Instance().Pay(pack.commodityId, pack.price, [self, pack, review, age] {
        // Paid for: credited even when the shop has closed meanwhile. The shop's message is
        // for the payment; gold the disk did not take is said too, whatever is on the screen.
        const bool kept = GoldPurchase::Credit(pack);
        if (auto* sound = SoundManager::Instance()) sound->PlayGameSound("coin");
        if (!kept)
            if (auto* manager = UIManager::Instance())
                manager->FailMessage(engine::TextTable::Get("store.cannot_save"));
        if (!self) return;
        self->UpdateGold();
        self->ShowTiShiUI(GoldPurchase::Message(review, age));
    });
}

void UI_Shop::SkinInit(int index) {
    SkinWardrobe::Settle();
    PreferenceStore::Save();
    for (int i = 0; i < SkinCount(); ++i) {
        const std::string& entry = skinPaths_[static_cast<size_t>(i)];
        const SkinWardrobe::Look look = SkinWardrobe::LookOf(i, index);
        if (auto* button = FindComponent<engine::Button>(entry + "/Price"))
            button->interactable = look != SkinWardrobe::Look::Worn;
        if (auto* image = FindComponent<engine::Image>(entry + "/Price")) image->SetSprite(SkinButtonSprite(look));
        if (auto* text = FindComponent<engine::Text>(entry + "/Price/Text"))
            text->SetText(SkinButtonText(look, skinConfigs[static_cast<size_t>(i)]));
    }
}

void UI_Shop::SinkOnclick(int index) {
    PlayButtonSound("normal_btn");
    if (index < 0 || index >= SkinCount()) return;
    switch (SkinWardrobe::Choose(index, skinConfigs[static_cast<size_t>(index)], SkinCount())) {
        case SkinWardrobe::Outcome::Worn:
            SkinInit(index);
            RedrawRound();
            break;
        case SkinWardrobe::Outcome::Bought:
            if (auto* sound = SoundManager::Instance()) sound->PlayGameSound("coin");
            SkinInit(SkinWardrobe::Worn());
            UpdateGold();
            break;
        case SkinWardrobe::Outcome::TooPoor:
            ShowTiShiUI(engine::TextTable::Get("shop.too_poor"));
            break;
        case SkinWardrobe::Outcome::Unknown:
            break;
    }
}

void UI_Shop::RedrawRound() {
    // Only a round on screen has balls to redraw; the next round reads the worn skin itself.
    if (!UI_Game::Instance()) return;
    if (auto* balls = BallManager::Instance()) balls->UpdateBallSkin();
}

void UI_Shop::PreviewOnclick(int index) {
    PlayButtonSound("normal_btn");
    if (!previewPanel_) return;
    previewPanel_->SetActive(true);
    for (int i = 0; i < SkinCount() && static_cast<size_t>(i) < previewPanel_->childCount(); ++i)
        previewPanel_->child(static_cast<size_t>(i))->SetActive(i == index);
}

void UI_Shop::ShowTiShiUI(const std::string& context) {
    lastMessage_ = context;
    if (CZTiShiUI) CZTiShiUI->SetActive(true);
    if (contextText_) contextText_->SetText(context);
    if (messageTween_) {
        messageTween_->frame = 0;
        messageTween_->Play();
    }
    CancelInvoke("HideCZTiShiUI");
    Invoke("HideCZTiShiUI", messageSeconds_);
}

void UI_Shop::HideCZTiShiUI() {
    if (CZTiShiUI) CZTiShiUI->SetActive(false);
}

void UI_Shop::CloseUI() {
    PlayButtonSound("btn_close");
    if (isGameUI) {
        // Opened over the round, the shop goes back among the screens of the main canvas.
        engine::Node* top = node();
        while (top->parent()) top = top->parent();
        if (engine::Node* canvas = top->FindChild("Canvas"); canvas && node()->parent() != canvas)
            node()->SetParent(canvas);
        isGameUI = false;
    }
    UpdateGold();
    GameEvent<> closePanel = onClosePanel;
    closePanel.Invoke();
    CloseDialog(*this, "UI_Shop");
}
