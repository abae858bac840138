/*
 * Covers the shop's list: the sort order, what a kind tab shows, how an entry presents its item
 * and lock, and whether the tab labels fit. The sort test works on hand-made items without a page,
 * while the others build the page and read its entries. Where a test changes catalogue or player
 * data, it opens the tab or refreshes the entry before looking, so that the entry is redrawn from
 * the new values.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/Item_Mod.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "ShopTestSupport.h"

namespace {

struct SortCase {
    std::vector<int> prices;  // of items A, B, C, D in catalogue order
    // The item letters in the order expected after sorting.
    std::string listed;
};

} // namespace

// The exchange sort decides the order of equal prices too, so both cases are pinned.
TEST(ShopSortTest, CheapestFirstWithTheExchangeSortsTieOrder) {
    // With 5, 3, 5, 3 the first swap puts B in front, and the swap that brings D forward sends A
    // behind C. That gives BDCA, where a stable sort would give BDAC, so replacing the algorithm
    // shows up here.
    for (const SortCase& c : {SortCase{{30, 10, 20, 10}, "BDCA"}, SortCase{{5, 3, 5, 3}, "BDCA"}, SortCase{{1, 2, 3, 4}, "ABCD"},
                              SortCase{{7, 7, 7, 7}, "ABCD"}}) {
        UIView_ShopInventory::ItemList items;
        for (std::size_t i = 0; i < c.prices.size(); ++i) {
            auto item = std::make_shared<Item_Mod>();
            item->name = std::string(1, static_cast<char>('A' + i));
            item->price = c.prices[i];
            items.push_back(item);
        }
        UIView_ShopInventory::SortByPrice(items);
        std::string listed;
        for (const auto& item : items) listed += item->name;
        EXPECT_EQ(listed, c.listed) << "prices " << ::testing::PrintToString(c.prices);
    }
}


// The page opens on the mods; the kind tabs list each kind cheapest first, without hidden items.
TEST_F(ShopTest, EachKindTabListsItsShopItemsByPrice) {
    BuildPage();
    // Compared with the whole catalogue list, so this relies on no mod being hidden.
    EXPECT_EQ(EntryNames().size(), data.inventory->allItems.Find("mod")->size());
    EXPECT_FALSE(page.shop->ItemSlotList.front()->activeSelf()) << "slot 0 never shows a shop item";

    // Both changes are made before the tab is opened, so the list is built from them: liquid 1
    // moves behind 2 and 3, and liquid 4 drops out.
    Catalogue("liquid", 1)->price = 900;
    Catalogue("liquid", 4)->invisibleInShop = true;
    Click("Tab_liquid");
    std::vector<std::string> expected;
    for (int index : {2, 3, 1, 5, 6}) expected.push_back(Catalogue("liquid", index)->name);
    EXPECT_EQ(EntryNames(), expected);
    EXPECT_TRUE(Named("ScrollView_Default").activeSelf());
    EXPECT_FALSE(Named("ScrollView_Custom").activeSelf());

    Click("Tab_wire");
    EXPECT_EQ(EntryNames().size(), 6u) << "a shorter or longer list leaves no stale entries";
    EXPECT_EQ(EntryNames().front(), Catalogue("wire", 1)->name);
}

TEST_F(ShopTest, ItemsAboveThePlayersLevelAreLocked) {
    BuildPage();
    Click("Tab_cotton");
    auto cotton = Catalogue("cotton", 3);  // unlocks at 7
    Slot_ShopItem* entry = nullptr;
    // Compares pointers, since entries hold the catalogue items themselves. It stays null if the
    // cotton is not listed.
    for (Slot_ShopItem* e : Entries()) entry = e->GetItem() == cotton ? e : entry;
    ASSERT_NE(entry, nullptr);

    // Requirement 5 against level 4 is one level short; the second half raises the level to
    // exactly 5, which must be enough.
    cotton->lvlUnlock = 5;
    data.skills->player_Level = 4;
    entry->Refresh();
    EXPECT_TRUE(entry->Lock->activeSelf());
    EXPECT_EQ(entry->LockTxt->text, "LVL 5");
    // Black marks the locked picture and white the unlocked one; alpha is 1 in both, so the lock
    // does not hide it.
    EXPECT_EQ(entry->itemDisplay->color, (pw::Color{0, 0, 0, 1}));
    EXPECT_FALSE(entry->button->interactable);
    // Clicked although it is not interactable, to show that the button itself holds the tap back.
    entry->button->Click();
    EXPECT_FALSE(page.dialog->gameObject().activeSelf()) << "a locked entry opens no dialog";

    data.skills->player_Level = 5;
    entry->Refresh();
    EXPECT_FALSE(entry->Lock->activeSelf());
    EXPECT_EQ(entry->itemDisplay->color, (pw::Color{1, 1, 1, 1}));
    EXPECT_TRUE(entry->button->interactable);
    entry->button->Click();
    EXPECT_TRUE(page.dialog->gameObject().activeSelf());
}

TEST_F(ShopTest, EntriesShowNameFactsAndPrice) {
    BuildPage();
    Slot_ShopItem* first = Entries().front();
    const auto mod = Catalogue("mod", 1);
    EXPECT_EQ(first->GetItem(), mod) << "the list shows the catalogue items themselves";
    EXPECT_EQ(first->text_Title->text, mod->name);
    EXPECT_EQ(first->itemDisplay->sprite, mod->icon);
    EXPECT_EQ(first->gameObject().FindDeep("Text_Price")->GetComponent<pw::Text>()->text, std::to_string(mod->price));
    std::vector<std::string> lines;
    for (pw::Text* t : first->gameObject().GetComponentsInChildren<pw::Text>()) {
        if (!t->text.empty()) lines.push_back(t->text);
    }
    // Matched as a whole string with its trailing space, so the label must be a text of its own,
    // apart from the value.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Wattage: "), lines.end()) << ::testing::PrintToString(lines);
}

TEST_F(ShopTest, AnEntryWithoutAKindHidesItsPicture) {
    BuildPage();
    Slot_ShopItem* entry = Entries().front();
    entry->Assign(nullptr);
    EXPECT_FALSE(entry->itemDisplay->gameObject().activeSelf());
}

// The tabs read as one control: every label at the same size, each whole within its tab.
TEST_F(ShopTest, TheTabsShareOneFontSizeAndEveryLabelFits) {
    BuildPage();
    std::string error;
    auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
    ASSERT_TRUE(renderer) << error;
    std::vector<float> sizes;
    for (const auto& tab : page.tabs) {
        const pw::Text& label = *tab->gameObject().Find("Text")->GetComponent<pw::Text>();
        pw::Rect box;
        ASSERT_TRUE(pw::UIRoot::ScreenRectOf(label.gameObject(), box)) << tab->gameObject().name;
        // This is the size after fitting to the box, so the comparison at the end is about what is
        // drawn and not about a setting on the label.
        const float size = label.ResolvedFontSize(*renderer, box);
        sizes.push_back(size);
        const pw::Vector2 used = renderer->MeasureText(label.text, size, label.bold, 0.0f);
        EXPECT_LE(used.x, box.w) << label.text << " is clipped";
        EXPECT_LE(used.y, box.h) << label.text << " is clipped";
    }
    ASSERT_FALSE(sizes.empty());
    // Counts the labels whose size equals the first one exactly; a single label shrunk further
    // than the rest makes the count fall short.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes.front()), static_cast<long>(sizes.size())) << ::testing::PrintToString(sizes);
}
