// The skins a player owns and wears: what a fresh store holds, what each button offers, and
// what a tap on a skin buys or puts on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "meta/SkinWardrobe.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/save_fixture.h"

namespace {
using SkinWardrobe::Look;
using SkinWardrobe::Outcome;
constexpr int kSkins = 4;

class SkinWardrobeTest : public save_test::FreshInstallTest {
protected:
    static std::vector<Look> Looks() {
        std::vector<Look> looks;
        for (int skin = 0; skin < kSkins; ++skin) looks.push_back(SkinWardrobe::LookOf(skin, SkinWardrobe::Worn()));
        return looks;
    }
    static int Gold() { return GameSave::Instance().Gold(); }
};
}  // namespace

TEST_F(SkinWardrobeTest, AFreshStoreOwnsAndWearsTheGlossySkinOnly) {
    EXPECT_EQ(SkinWardrobe::Owned(), (std::vector<int32_t>{0}));
    EXPECT_EQ(SkinWardrobe::Worn(), 0);
    EXPECT_EQ(Looks(), (std::vector<Look>{Look::Worn, Look::ForSale, Look::ForSale, Look::ForSale}));
    SkinWardrobe::Settle();
    EXPECT_EQ(PreferenceStore::GetString("HaveSkinListKey"), "[0]");
}

TEST_F(SkinWardrobeTest, BuyingTakesTheGoldAndOwnsTheSkinWithoutWearingIt) {
    GameSave::Instance().SetGold(500);
    EXPECT_EQ(SkinWardrobe::Choose(2, 300, kSkins), Outcome::Bought);
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(PreferenceStore::GetString("HaveSkinListKey"), "[0,2]");
    EXPECT_EQ(Looks(), (std::vector<Look>{Look::Worn, Look::ForSale, Look::Owned, Look::ForSale}));

    // A second tap wears it, and the former skin reads "use".
    EXPECT_EQ(SkinWardrobe::Choose(2, 300, kSkins), Outcome::Worn);
    EXPECT_EQ(Gold(), 200);
    EXPECT_EQ(GameSave::Instance().UseSkinID(), 2);
    EXPECT_EQ(Looks(), (std::vector<Look>{Look::Owned, Look::ForSale, Look::Worn, Look::ForSale}));
    EXPECT_EQ(SkinWardrobe::Choose(0, 0, kSkins), Outcome::Worn);
    EXPECT_EQ(Looks(), (std::vector<Look>{Look::Worn, Look::ForSale, Look::Owned, Look::ForSale}));
}

TEST_F(SkinWardrobeTest, WithoutEnoughGoldNothingChanges) {
    GameSave::Instance().SetGold(299);
    EXPECT_EQ(SkinWardrobe::Choose(3, 300, kSkins), Outcome::TooPoor);
    EXPECT_EQ(Gold(), 299);
    EXPECT_FALSE(SkinWardrobe::IsOwned(3));
    GameSave::Instance().SetGold(300);
    EXPECT_EQ(SkinWardrobe::Choose(3, 300, kSkins), Outcome::Bought);
    EXPECT_EQ(Gold(), 0);
}

TEST_F(SkinWardrobeTest, SkinsOutsideTheShopAreRefused) {
    GameSave::Instance().SetGold(1000);
    for (int skin : {-1, kSkins, 99}) EXPECT_EQ(SkinWardrobe::Choose(skin, 0, kSkins), Outcome::Unknown);
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(SkinWardrobe::Owned(), (std::vector<int32_t>{0}));
}

TEST_F(SkinWardrobeTest, StoredListsAreReadSafely) {
    struct Case {
        const char* stored;
        int worn;
        std::vector<int32_t> owned;
    };
    const Case cases[] = {
        {"[2]", 0, {0, 2}},                               // skin 0 is always owned
        {"[0,3,3,1]", 0, {0, 1, 3}}, {"[0]", 1, {0, 1}},  // the skin worn is owned
        {"[0,-4]", 0, {0}},          {"not a list", 0, {0}}, {"[0,\"2\"]", 2, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PreferenceStore::SetString("HaveSkinListKey", c.stored);
        GameSave::Instance().SetUseSkinID(c.worn);
        EXPECT_EQ(SkinWardrobe::Owned(), c.owned);
    }
}
