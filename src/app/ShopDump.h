#pragma once
#include <nlohmann/json.hpp>

// The skins as `dump` shows them: those owned and the one worn.
nlohmann::json SkinsDump();
// The shop while it is open: its packs, the skins' prices, the spending of this period and the
// last message shown; null while the shop is not open.
nlohmann::json ShopDump();
