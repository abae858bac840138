/*
 * Makes one first purchase per shop offer, then searches for the cheapest working vape the
 * newcomer can still put together. EveryOffer builds the parameters from the content folder, and
 * each test then builds the page, buys its offer through the page's own buttons and compares the
 * search result with the money left. Choices and Heads supply the candidate parts, and Works tries
 * each combination in a scratch vape. The search reads the live balances and inventory, so the
 * purchase has to come before it.
 */
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Data_Vape.h"
#include "core/Item_Coil.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "core/Item_Wire.h"
#include "core/XPBoost.h"
#include "economy/ShopPrice.h"
#include "economy/UIView_SpendConfirmation.h"
#include "platform/runtime/Resources.h"
#include "screens/ShopPageSettings.h"
#include "ShopTestSupport.h"

namespace {

// One thing the shop sells: a catalogue item by kind and index, or the n-th boost offer.
struct Offer {
    // Picks both the catalogue list and the tab to click ("Tab_" + kind); empty for a boost offer.
    std::string kind;
    int index = 0;
    // Counts from 1, and 0 means a catalogue item, so offer 1 is boostOffers[0].
    int boost = 0;
    // Used as the suffix of the generated test name, so it must be unique and limited to letters,
    // digits and underscores, as in boost_2.
    std::string name;
};

// googletest finds this through argument-dependent lookup and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Offer& offer, std::ostream* os) { *os << offer.name; }

// Called while googletest registers the tests, before a fixture exists, so it sets the content
// root and warms up the store itself.
std::vector<Offer> EveryOffer() {
    pw::Resources::SetContentRoot(PUFFWORKS_SOURCE_DIR "/content");
    std::vector<Offer> offers;
    const auto store = pw::Resources::Load<Data_InventoryManager>("Data/InventoryManager");
    store->Warmup();
    for (const auto& [kind, list] : store->allItems) {
        for (const auto& item : list) {
            if (!item->invisibleInShop) offers.push_back({kind, item->index, 0, kind + "_" + std::to_string(item->index)});
        }
    }
    const auto settings = pw::Resources::Load<ShopPageSettings>("Shop/ShopPage");
    for (std::size_t b = 0; b < settings->boostOffers.size(); ++b) {
        offers.push_back({"", 0, static_cast<int>(b + 1), "boost_" + std::to_string(b + 1)});
    }
    // The offers hold only strings and numbers, so the returned list does not depend on the assets
    // dropped here.
    pw::Resources::UnloadAll();
    return offers;
}

// A part the newcomer could put in: one they own (free) or one the shop sells them now.
struct Choice {
    std::shared_ptr<Item> item;
    // For a single part at most one of the two prices is non-zero; a coil made from wire and
    // cotton adds up both and may need both currencies.
    int coins = 0;
    int premium = 0;
};

} // namespace

// Whatever a newcomer buys first, the coins left and the parts owned still build a vape that the
// garage calls working, with a charged battery and a liquid to pour. Discounts are cleared: a
// newcomer may have none.
class NewPlayerEconomyTest : public ShopTest, public ::testing::WithParamInterface<Offer> {
protected:
    // A locked item has a non-interactable entry, so only its tab is clicked and nothing is
    // bought. A boost button is clicked regardless, and a refusal is left to the shop.
    void Buy(const Offer& offer) {
        if (offer.boost > 0) {
            Click("Tab_Boosts");
            Click("Button_Boost_" + std::to_string(offer.boost));
        } else {
            Click("Tab_" + offer.kind);
            for (Slot_ShopItem* entry : Entries()) {
                if (entry->GetItem()->index != offer.index || !entry->button->interactable) continue;
                entry->button->Click();
                Click("Button_Buy");
            }
        }
        if (page.shop->Script_SpendConfirmation->Asking()) Click("Button_SpendYes");
        Frames(2);
    }

    // Owned parts come first at no cost, then visible, unlocked shop parts at the charged price. A
    // part that is both owned and sold appears twice, which is harmless because the search keeps
    // the minimum.
    std::vector<Choice> Choices(const std::string& kind, const std::function<bool(const Item&)>& usable) const {
        std::vector<Choice> out;
        for (const auto& item : Owned(kind)) {
            if (usable(*item)) out.push_back({item, 0, 0});
        }
        for (const auto& item : *data.inventory->allItems.Find(kind)) {
            if (item->invisibleInShop || item->lvlUnlock > data.skills->player_Level || !usable(*item)) continue;
            const int price = ShopPrice::Charged(*item);
            out.push_back({item, ShopPrice::Premium(*item) ? 0 : price, ShopPrice::Premium(*item) ? price : 0});
        }
        return out;
    }
    // What goes into the tank's slots: coil heads, or coils wicked with cotton (owned, or twisted from
    // a wire and wicked with cotton, both owned or bought).
    std::vector<Choice> Heads() const {
        std::vector<Choice> out = Choices("coilhead", [](const Item&) { return true; });
        for (const Choice& c : Choices("coil", [](const Item& i) { return static_cast<const Item_Coil&>(i).hasCotton; })) out.push_back(c);
        for (const Choice& wire : Choices("wire", [](const Item&) { return true; })) {
            const auto made = data.inventory->GetItemFromTypeAndIndex("coil", static_cast<const Item_Wire&>(*wire.item).corespondingCoilIndex);
            if (!made) continue;
            for (const Choice& cotton : Choices("cotton", [](const Item&) { return true; })) {
                // The cotton goes into a clone, because setting hasCotton on the looked-up coil
                // would change it for everyone sharing that object.
                auto coil = std::static_pointer_cast<Item_Coil>(made->Clone());
                coil->hasCotton = true;
                // Summed per currency: a 30 coin wire with a 20 coin cotton gives a 50 coin coil.
                out.push_back({coil, wire.coins + cotton.coins, wire.premium + cotton.premium});
            }
        }
        return out;
    }

    // Whether the garage calls these parts a working vape that can be vaped now.
    bool Works(const std::vector<std::shared_ptr<Item>>& parts) const {
        Data_Vape vape("Scratch", data.inventory->Template_vapeSlots);
        for (const auto& part : parts) {
            const char* slot = part->type == ItemType::coil ? "coil_1" : part->type == ItemType::battery ? "battery_1" : nullptr;
            const std::string key = slot ? slot : ToString(part->type) + "_1";
            if (!data.inventory->AddItem_VapeItemSlots(part->Clone(), key, vape)) return false;
        }
        // The flags read below are refreshed once all parts are in, so they describe the finished
        // set and not a half-built one.
        vape.RefreshSlotActiveStatus();
        for (const auto& [key, slot] : vape.ItemSlots) {
            // One part in an inactive slot rejects the whole set, whatever the working status
            // says.
            if (slot.item && !slot.active) return false;
        }
        return vape.GetWorkingStatus() && vape.GetChargeAmount() > 0;
    }

    // The fewest coins that complete a working vape and a liquid from here, within the premium coins
    // owned; none when no choice works.
    std::optional<int> CheapestWorkingVape() const {
        const auto any = [](const Item&) { return true; };
        const auto liquids = Choices("liquid", [](const Item& i) { return static_cast<const Item_Liquid&>(i).amount > 0; });
        std::optional<int> best;
        for (const Choice& mod : Choices("mod", any)) {
            for (const Choice& tank : Choices("tank", any)) {
                for (const Choice& battery : Choices("battery", [](const Item& i) { return static_cast<const Item_Battery&>(i).charge > 0; })) {
                    for (const Choice& head : Heads()) {
                        for (const Choice& liquid : liquids) {
                            const int coins = mod.coins + tank.coins + battery.coins + head.coins + liquid.coins;
                            const int premium = mod.premium + tank.premium + battery.premium + head.premium + liquid.premium;
                            // Premium coins are a hard limit, while coins are only minimised: the
                            // result may exceed the player's money, and the caller compares them.
                            // A set no cheaper than the best is skipped before the trial assembly,
                            // so after finding 300 another 300 is not tried.
                            if (premium > data.player->PremiumCoins() || (best && coins >= *best)) continue;
                            if (Works({mod.item, tank.item, battery.item, head.item})) best = coins;
                        }
                    }
                }
            }
        }
        return best;
    }
};

TEST_P(NewPlayerEconomyTest, AWorkingVapeStaysWithinReachAfterAnyFirstPurchase) {
    StartClock();
    BuildPage();
    // Cleared after BuildPage, because opening the page with a running clock can draw discounts.
    for (const auto& [kind, list] : data.inventory->allItems) {
        for (const auto& item : list) item->discount = 0;
    }
    ASSERT_EQ(data.player->Money(), data.player->starting_money);
    const std::shared_ptr<Item> offered =
        GetParam().boost > 0 ? std::shared_ptr<Item>(pw::Resources::Load<ShopPageSettings>("Shop/ShopPage")->boostOffers[GetParam().boost - 1])
                             : Catalogue(GetParam().kind, GetParam().index);
    // Worked out before Buy, which changes the balance it depends on.
    const bool buyable = offered->lvlUnlock <= data.skills->player_Level && ShopPrice::Full(*offered) <= ShopPrice::Balance(*offered, *data.player);
    const int money = data.player->Money();
    const int premium = data.player->PremiumCoins();
    Buy(GetParam());
    const bool spent = data.player->Money() != money || data.player->PremiumCoins() != premium;
    // Fails in both directions: when a blocked purchase goes through and when an allowed one does
    // not.
    EXPECT_EQ(spent, buyable) << "a newcomer buys what is unlocked and affordable, and only that";

    const std::optional<int> cost = CheapestWorkingVape();
    ASSERT_TRUE(cost.has_value()) << "no working vape can be put together";
    EXPECT_LE(*cost, data.player->Money()) << "a working vape costs " << *cost << " coins";
}

INSTANTIATE_TEST_SUITE_P(EveryOffer, NewPlayerEconomyTest, ::testing::ValuesIn(EveryOffer()),
                         [](const ::testing::TestParamInfo<Offer>& info) { return info.param.name; });
