/*
 * Turns the skin and shop state into JSON. The skins can be read at any time, while the shop part
 * first checks that its screen is really showing.
 */
#include "app/ShopDump.h"

#include "engine/Node.h"
#include "meta/SkinWardrobe.h"
#include "meta/SpendingRecord.h"
#include "ui/UIManager.h"
#include "ui/UI_Shop.h"

nlohmann::json SkinsDump() { return {{"owned", SkinWardrobe::Owned()}, {"worn", SkinWardrobe::Worn()}}; }

nlohmann::json ShopDump() {
    auto* manager = UIManager::Instance();
    UI_Shop* shop = UI_Shop::Instance();
    // An existing instance is not enough: the screen the manager holds as open must be this shop's
    // own node, and active. The null checks must come first because the later operands dereference
    // both pointers.
    if (!manager || !shop || manager->OpenScreen("UI_Shop") != shop->node() || !shop->node()->activeInHierarchy())
        return nullptr;
    nlohmann::json packs = nlohmann::json::array();
    for (int i = 0; i < shop->PackCount(); ++i) {
        const GoldPurchase::Pack& pack = shop->configs[static_cast<size_t>(i)];
        packs.push_back({{"gold", pack.gold}, {"price", pack.price}, {"commodityId", pack.commodityId}});
    }
    nlohmann::json skinPrices = nlohmann::json::array();
    for (int i = 0; i < shop->SkinCount(); ++i) skinPrices.push_back(shop->skinConfigs[static_cast<size_t>(i)]);
    return {{"packs", packs},
            {"skin_prices", skinPrices},
            {"spent", SpendingRecord::Spent()},
            {"message", shop->LastMessage().empty() ? nlohmann::json(nullptr) : nlohmann::json(shop->LastMessage())}};
}
