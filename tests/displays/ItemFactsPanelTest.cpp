/*
 * Checks how the facts panels turn an item into visible lines, performance values, a price and
 * action buttons. The fixtures build a shop panel, a vape inventory panel and a FactsManager; a
 * test passes items to ShowPartSpecs or CheckPartSpecs and reads the fields back as text. Panels
 * are often reused for several items in a row, because what an earlier item left behind has to
 * vanish before the next one shows. The last tests cover the marked bar and the smaller panels,
 * some of which work on the shop panel's own fields.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Wire.h"
#include "displays/DisplayTestSupport.h"
#include "displays/FactField_Slider_WithMarks.h"
#include "displays/FactsDisplayBase.h"
#include "displays/FactsManager.h"
#include "displays/PlainFieldPanel.h"
#include "displays/ShopFactsPanel.h"
#include "displays/SimpleFactsPanel.h"
#include "displays/VapeInventoryFactsPanel.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "screens/FactsPanelBuilder.h"
#include "workshop/ItemSlotUI.h"

using namespace displays_test;
using pw::GameObject;
using Lines = std::vector<std::string>;

namespace {

// The performance values 3, 4 and 5 differ, so a mix-up between speed, amount and disp would show.
// The two ratio numbers appear as one text, such as 70/30.
std::shared_ptr<Item_Liquid> Liquid(int vg, int pg, float amount) {
    auto liquid = core_test::Part<Item_Liquid>("Berry Cloud", 3, 4, 5);
    liquid->ratio_vg = vg;
    liquid->ratio_pg = pg;
    liquid->amount = amount;
    return liquid;
}

// Sets a type, a material and a difficulty, which fill three lines. The panel prints the enum
// values by their names.
std::shared_ptr<Item_Wire> Wire() {
    auto wire = core_test::Part<Item_Wire>("Kanthal", 6, 7, 8);
    wire->wireType = Item_Wire::Type::clapton;
    wire->wireMaterial = Item_Wire::Material::stainlessSteel;
    wire->twistDifficulty = 1.5f;
    return wire;
}

// Uses fractional performance values to test the number format: 1.5 and 12.5 keep their fraction,
// while 2.0 appears as "2".
std::shared_ptr<Item_Cotton> Cotton() {
    auto cotton = std::make_shared<Item_Cotton>();
    cotton->name = "Organic";
    cotton->perf_speed = 1.5f;
    cotton->perf_amount = 12.5f;
    cotton->perf_disp = 2.0f;
    cotton->ammount = 9;
    return cotton;
}

} // namespace

// The shop's panel, laid out by the builder the screens use.
class ItemFactsPanelTest : public DisplayTest {
protected:
    // The panel component has to exist before the builder runs, because the builder fills in its
    // fields.
    void SetUp() override {
        DisplayTest::SetUp();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        GameObject& root = pw::UIBuilder::CreateNode(canvas.transform(), "Specs");
        panel = &root.AddComponent<ShopFactsPanel>();
        FactsPanelBuilder::Build(root, *panel, 4);
    }
    // An item's name stands in the title text of its field, not in the value text. A field not in
    // use gives "-", which keeps a hidden name apart from an empty one.
    std::string Name() const { return panel->FactField_Name->InUse() ? panel->FactField_Name->TitleTxt->text : "-"; }

    ShopFactsPanel* panel = nullptr;
};

TEST_F(ItemFactsPanelTest, EachKindShowsItsLinesInOrderWithTheirNumberFormats) {
    auto mod = core_test::Mod(2, 11);
    mod->wattage = "80";
    auto coilTank = core_test::Tank(ItemType::coil, 2, 4);
    coilTank->tankType = Item_Tank::Type::RDTA;
    coilTank->maxLiquidAmount = 4.5f;
    auto headTank = core_test::Tank(ItemType::coilhead, 1, 4);
    headTank->tankType = Item_Tank::Type::COILHEAD;
    headTank->maxLiquidAmount = 2.0f;
    auto battery = core_test::Battery(3, 12, 2);
    auto coil = core_test::Coil(true, 7);
    coil->performance_coilTwist = 87.26f;
    coil->coilType = Item_Coil::Type::head;
    auto bareCoil = core_test::Coil(false, 7);
    bareCoil->performance_coilTwist = 40.0f;
    // Performance is in the order speed, amount, disp; lines are "title|value" as ShownLines
    // builds them.
    struct Case {
        const char* what;
        std::shared_ptr<Item> item;
        Lines performance;
        Lines lines;
    };
    const Case cases[] = {
        {"mod", mod, {"11", "11", "11"}, {"Wattage: |80 W", "Batteries: |2"}},
        {"coil tank", coilTank, {"4", "4", "4"}, {"Tank Type: |RDTA", "Coil Slots: |2", "Liquid Capacity: |4.5"}},
        {"coil-head tank", headTank, {"4", "4", "4"}, {"Tank Type: |COILHEAD", "Needs 1 coilhead|", "Liquid Capacity: |2"}},
        {"battery", battery, {"2", "2", "2"}, {"Max Charge: |12"}},
        {"wicked coil", coil, {"7", "7", "7"}, {"Coil Quality: |87.3", "Type: |head", "Has Cotton: |True"}},
        {"bare coil", bareCoil, {"7", "7", "7"}, {"Coil Quality: |40.0", "Type: |coil", "Has Cotton: |False"}},
        {"cotton", Cotton(), {"1.5", "12.5", "2"}, {"Amount: |9"}},
        {"liquid", Liquid(70, 30, 12.5f), {"3", "4", "5"}, {"Amount: |12.5", "Ratio: |70/30"}},
        {"wire", Wire(), {"6", "7", "8"}, {"Type: |clapton", "Material: |stainlessSteel", "Difficulty: |1.5"}},
        {"coil head", core_test::CoilHead(8), {"8", "8", "8"}, {}},
    };
    // The same panel shows the cases one after another. The coil head comes after the wire and
    // expects no lines, so the wire's three lines must have been cleared.
    for (const Case& c : cases) {
        panel->ShowPartSpecs(c.item);
        EXPECT_EQ(Name(), c.item->name) << c.what;
        EXPECT_EQ(ShownPerformance(*panel), c.performance) << c.what;
        EXPECT_EQ(ShownLines(*panel), c.lines) << c.what;
    }
}

// Compares each picture with the panel's own icon field, so an icon placed on the wrong
// performance field is caught as long as the icons differ.
TEST_F(ItemFactsPanelTest, PerformanceFieldsShowTheirIconsNotTheirNames) {
    panel->ShowPartSpecs(core_test::Battery(1));
    const FactField_Text& speed = *panel->FactField_Perf_Speed;
    ASSERT_TRUE(speed.TitleImage->gameObject().activeSelf());
    EXPECT_EQ(speed.TitleImage->sprite, panel->icon_speed);
    EXPECT_EQ(panel->FactField_Perf_Disp->TitleImage->sprite, panel->icon_disp);
    EXPECT_EQ(panel->FactField_Perf_Amount->TitleImage->sprite, panel->icon_amount);
}

TEST_F(ItemFactsPanelTest, PremiumPriceWinsOverCoinsAndTakesThePremiumIcon) {
    auto battery = core_test::Battery(1);
    battery->price = 300;
    panel->ShowPartSpecs(battery);
    EXPECT_EQ(panel->Text_Price->text, "300");
    EXPECT_EQ(panel->image_price->sprite, panel->icon_coin);
    // The battery now has both prices, 300 and 5. The premium price alone is shown, and the icon
    // must change with it.
    battery->price_premium = 5;
    panel->ShowPartSpecs(battery);
    EXPECT_EQ(panel->Text_Price->text, "5");
    EXPECT_EQ(panel->image_price->sprite, panel->icon_pcoin);
}

TEST_F(ItemFactsPanelTest, ExtraLinesAreDroppedWhenTheFreeFieldsRunOut) {
    // Leaves two line fields for a tank that needs three lines. Type and slot count fit, and the
    // capacity line is left out without an error.
    panel->FactFields_Text.resize(2);
    auto tank = core_test::Tank(ItemType::coil, 2);
    panel->ShowPartSpecs(tank);
    EXPECT_EQ(ShownLines(*panel), (Lines{"Tank Type: |RDA", "Coil Slots: |2"}));
}

// Both cases must clear name, lines and performance but leave the price text as the earlier
// battery set it.
TEST_F(ItemFactsPanelTest, NoItemOrAnUntypedItemLeavesTheClearedPanelAndTheLastPrice) {
    auto battery = core_test::Battery(1);
    battery->price = 40;
    panel->ShowPartSpecs(battery);
    // Has the same data as a normal battery apart from its kind, so the missing kind alone must
    // keep the panel empty.
    auto untyped = core_test::Battery(1);
    untyped->type = ItemType::not_specified;
    // Both entries are written as shared_ptr<Item>, because a braced list in a range-for needs one
    // common element type.
    for (const std::shared_ptr<Item>& item : {std::shared_ptr<Item>(), std::shared_ptr<Item>(untyped)}) {
        panel->ShowPartSpecs(item);
        EXPECT_EQ(Name(), "-");
        EXPECT_TRUE(ShownLines(*panel).empty());
        EXPECT_EQ(ShownPerformance(*panel), (Lines{"-", "-", "-"}));
        EXPECT_EQ(panel->Text_Price->text, "40") << "the price keeps its last content";
    }
}

TEST_F(ItemFactsPanelTest, ClearingEmptiesTheTextsAndHidesTheTitleIcons) {
    panel->ShowPartSpecs(core_test::Battery(1));
    // The battery's charge line already sits in field 0, so this line lands in field 1. Its
    // picture gives the clearing below an active title icon to hide.
    panel->ShowFactLine(ItemFactsPanel::FactLineType::text1, "unused", "7", {"Art/UI/coin.svg"});
    const FactField_Text& iconLine = *panel->FactFields_Text[1];
    EXPECT_TRUE(iconLine.TitleImage->gameObject().activeSelf());
    EXPECT_EQ(iconLine.ValueTxt->text, "7");
    panel->DisableAllSpecs();
    for (const auto& field : panel->FactFields_Text) {
        EXPECT_FALSE(field->InUse());
        EXPECT_EQ(field->TitleTxt->text, "");
        EXPECT_EQ(field->ValueTxt->text, "");
        EXPECT_FALSE(field->TitleImage->gameObject().activeSelf());
    }
}

// Display sets the upper size to 30 and schedules SetSizing for later. The title is then set to 18
// by hand, and once the delay is over the value text must have taken 18 as both its limit and its
// size.
TEST_F(ItemFactsPanelTest, SizeMatchingEndsBothTextsAtTheSmallerSizeAfterADelay) {
    FactField_Text& line = *panel->FactFields_Text[0];
    line.maxFontSize = 30;
    // Automatic sizing is switched off so that the title keeps the size the test writes.
    line.TitleTxt->autoSize = false;
    line.ValueTxt->autoSize = false;
    line.Activate();
    line.Display("Liquid Capacity: ", 12);
    EXPECT_EQ(line.ValueTxt->text, "12");
    EXPECT_EQ(line.TitleTxt->fontSizeMax, 30);
    line.TitleTxt->fontSize = 18;
    EXPECT_TRUE(line.IsInvoking("SetSizing"));
    // Eight frames are enough for the delayed call to run, which the check below confirms.
    Frames(8);
    EXPECT_FALSE(line.IsInvoking("SetSizing"));
    EXPECT_EQ(line.ValueTxt->fontSizeMax, 18);
    EXPECT_EQ(line.ValueTxt->fontSize, 18);
    // Empty arguments leave the texts as they are, so Display cannot be used to clear a line;
    // DisableAllSpecs does that.
    line.Display("", "");
    EXPECT_EQ(line.TitleTxt->text, "Liquid Capacity: ") << "an empty name or value keeps the text";
    EXPECT_EQ(line.ValueTxt->text, "12");
}

// The vape inventory's panel with its five action buttons.
class VapeInventoryFactsPanelTest : public DisplayTest {
protected:
    // The view and the buttons are handed over while the component is added, and the builder then
    // fills in the fact fields. The panel also gets the store, where the vape's charging flag is
    // kept.
    void SetUp() override {
        DisplayTest::SetUp();
        store = Store(1);
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        GameObject& card = pw::UIBuilder::CreateNode(canvas.transform(), "SpecCard");
        view = &card.AddComponent<pw::UIView>();
        panel = &card.AddComponent<VapeInventoryFactsPanel>([&](VapeInventoryFactsPanel& p) {
            p.SpecView = pw::Ref<pw::UIView>(view);
            p.itemData = store;
            // Pairs each button field with its name, which Buttons() later reads from the button's
            // object. The first pair names its type, because the bare braces after it give the
            // compiler nothing to deduce from.
            for (auto [field, name] : {std::pair{&p.Equip, "Equip"}, {&p.Unequip, "Unequip"}, {&p.Delete, "Delete"},
                                       {&p.TwistCoil, "TwistCoil"}, {&p.AddCotton, "AddCotton"}}) {
                *field = pw::Ref<pw::Button>(&pw::UIBuilder::CreateButton(canvas.transform(), name, name));
            }
        });
        FactsPanelBuilder::Build(card, *panel, 3);
        // The card starts inactive, so a test that finds it active knows that ShowPartSpecs opened
        // it.
        card.SetActive(false);
    }
    // Lists the visible buttons in a fixed order, so "Delete,AddCotton" does not depend on the
    // order in which the panel switched them on.
    std::string Buttons() const {
        std::string shown;
        for (const pw::Ref<pw::Button>* b : {&panel->Equip, &panel->Unequip, &panel->Delete, &panel->TwistCoil, &panel->AddCotton}) {
            if ((*b)->gameObject().activeSelf()) shown += (shown.empty() ? "" : ",") + (*b)->gameObject().name;
        }
        return shown;
    }

    std::shared_ptr<Data_InventoryManager> store;
    pw::UIView* view = nullptr;
    VapeInventoryFactsPanel* panel = nullptr;
};

TEST_F(VapeInventoryFactsPanelTest, OffersTheActionsThatFitTheItem) {
    // Marks the item itself and returns the same pointer, so the flag can be set inside the table
    // below.
    auto inserted = [](std::shared_ptr<Item> item) {
        item->inserted = true;
        return item;
    };
    struct Case {
        const char* what;
        std::shared_ptr<Item> item;
        bool charging;
        const char* buttons;
    };
    // An inserted coil offers Delete, plus AddCotton while it has none; other inserted items offer
    // Unequip, except a battery while its vape is charging. Among items not inserted, the liquid
    // offers Equip but the coil offers nothing. No item stands for an empty coil slot and offers
    // TwistCoil.
    const Case cases[] = {
        {"no item: an empty coil slot", nullptr, false, "TwistCoil"},
        {"inserted coil without cotton", inserted(core_test::Coil(false)), false, "Delete,AddCotton"},
        {"inserted coil with cotton", inserted(core_test::Coil(true)), false, "Delete"},
        {"coil in the inventory", core_test::Coil(false), false, ""},
        {"inserted mod", inserted(core_test::Mod(1)), false, "Unequip"},
        {"inserted battery", inserted(core_test::Battery(2)), false, "Unequip"},
        {"inserted battery on the charger", inserted(core_test::Battery(2)), true, ""},
        {"inserted mod on the charger", inserted(core_test::Mod(1)), true, "Unequip"},
        {"liquid in the inventory", Liquid(50, 50, 10), false, "Equip"},
    };
    for (const Case& c : cases) {
        // Written for each case, true or false, so a charging case does not affect the one after
        // it.
        Vape(*store).charging = c.charging;
        panel->ShowPartSpecs(c.item);
        EXPECT_EQ(Buttons(), c.buttons) << c.what;
        EXPECT_TRUE(view->IsVisible()) << c.what;
    }
    panel->DisableAllSpecs();
    EXPECT_EQ(Buttons(), "");
}

// The test never clears the panel itself, so the "Hide" message must come from ShowPartSpecs,
// which clears before it shows.
TEST_F(VapeInventoryFactsPanelTest, ShowingAndClearingAreLogged) {
    pw::LogCapture log;
    panel->ShowPartSpecs(core_test::Mod(1));
    EXPECT_TRUE(log.Contains("Hide part specs"));
    EXPECT_TRUE(log.Contains("Show part specs"));
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

// A manager with two title and value pairs, a slot for the selected item and three buttons. Both
// events append to one string, so a single comparison checks their number and their order.
class FactsManagerTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas");
        selected = &pw::UIBuilder::CreateNode(canvas.transform(), "Selected").AddComponent<ItemSlotUI>();
        manager = &canvas.AddComponent<FactsManager>([&](FactsManager& m) {
            for (int i = 0; i < 2; ++i) {
                FactsManager::SpecGroup group;
                // Labels start with "x", so a text that is found empty later must have been
                // cleared by the manager.
                group.TitleTxt = pw::Ref<pw::Text>(&pw::UIBuilder::CreateLabel(canvas.transform(), "T" + std::to_string(i), "x"));
                group.ValueTxt = pw::Ref<pw::Text>(&pw::UIBuilder::CreateLabel(canvas.transform(), "V" + std::to_string(i), "x"));
                m.SpecsFields.push_back(group);
            }
            m.ItemSlot_DisplaySelected = pw::Ref<ItemSlotUI>(selected);
            m.Button_Remove = pw::Ref<pw::Button>(&pw::UIBuilder::CreateButton(canvas.transform(), "Remove", "Remove"));
            m.Button_Insert = pw::Ref<pw::Button>(&pw::UIBuilder::CreateButton(canvas.transform(), "Insert", "Insert"));
            m.Button_Special = pw::Ref<pw::Button>(&pw::UIBuilder::CreateButton(canvas.transform(), "Special", "Special"));
        });
        manager->Events_open.AddListener([this] { events += "open;"; });
        manager->Events_close.AddListener([this] { events += "close;"; });
    }
    bool Shown(const pw::Ref<pw::Button>& b) const { return b->gameObject().activeSelf(); }
    const FactsManager::SpecGroup& Group(int i) const { return manager->SpecsFields[i]; }

    ItemSlotUI* selected = nullptr;
    FactsManager* manager = nullptr;
    std::string events;
};

// Uses one mod before and after setting its inserted flag, so only that flag can swap Insert for
// Remove. A mod fills one group, and the second must stay hidden.
TEST_F(FactsManagerTest, NamesModsAndWiresAndOffersInsertOrRemove) {
    auto mod = core_test::Mod(1);
    mod->name = "Cloudsmith";
    manager->CheckPartSpecs(mod);
    EXPECT_EQ(events, "open;");
    EXPECT_EQ(Group(0).TitleTxt->text, "Name: ");
    EXPECT_EQ(Group(0).ValueTxt->text, "Cloudsmith");
    EXPECT_FALSE(Group(1).TitleTxt->gameObject().activeSelf());
    EXPECT_EQ(selected->GetItem(), mod);
    EXPECT_TRUE(Shown(manager->Button_Insert));
    EXPECT_FALSE(Shown(manager->Button_Remove));

    mod->inserted = true;
    manager->CheckPartSpecs(mod);
    EXPECT_TRUE(Shown(manager->Button_Remove));
    EXPECT_FALSE(Shown(manager->Button_Insert));

    // Comes after the mod, so the hidden group and the empty text also prove that "Cloudsmith" was
    // removed.
    manager->CheckPartSpecs(core_test::Battery(1));
    EXPECT_FALSE(Group(0).TitleTxt->gameObject().activeSelf()) << "only mods and wires are named";
    EXPECT_EQ(Group(0).ValueTxt->text, "");
}

TEST_F(FactsManagerTest, WorkshopOffersItsSpecialActionAndNoItemCloses) {
    manager->specWindowType = FactsWindowType::Workshop;
    // Switched off by hand first, so that its being visible later is the work of the Workshop
    // window type.
    manager->Button_Special->gameObject().SetActive(false);
    manager->CheckPartSpecs(Wire());
    EXPECT_TRUE(Shown(manager->Button_Special));
    // A null item closes the display and hides the three buttons, including those the wire had
    // just turned on.
    manager->CheckPartSpecs(nullptr);
    EXPECT_EQ(events, "open;close;");
    for (const auto* b : {&manager->Button_Special, &manager->Button_Insert, &manager->Button_Remove}) EXPECT_FALSE(Shown(*b));
}

// Four pairs of bars are available. SetMax(3) shows three pairs and sets the slider's maximum;
// SetMax(5) needs more than there are, so it shows none rather than a misleading four.
TEST_F(ItemFactsPanelTest, MarkedBarShowsOneMarkPerUnitOrNoneWhenTooFewAreAuthored) {
    GameObject& root = pw::UIBuilder::CreateCanvas("Marks");
    auto& field = root.AddComponent<FactField_Slider_WithMarks>();
    for (int i = 0; i < 4; ++i) {
        field.ValueBars.emplace_back(&pw::UIBuilder::CreateNode(root.transform(), "V" + std::to_string(i)));
        field.BackgroundBars.emplace_back(&pw::UIBuilder::CreateNode(root.transform(), "B" + std::to_string(i)));
    }
    field.progressor = pw::Ref<pw::Slider>(&pw::UIBuilder::CreateNode(root.transform(), "Bar").AddComponent<pw::Slider>());
    auto shown = [&] {
        int n = 0;
        // Counts a mark only if its value bar and its background bar are both active, so a
        // half-shown pair lowers the result.
        for (std::size_t i = 0; i < 4; ++i) n += field.ValueBars[i]->activeSelf() && field.BackgroundBars[i]->activeSelf();
        return n;
    };
    field.SetMax(3);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(field.progressor->maxValue(), 3.0f);
    field.SetValue(2);
    EXPECT_EQ(field.progressor->value(), 2.0f);
    field.SetMax(5);
    EXPECT_EQ(shown(), 0) << "five marks asked for, four authored";
}

TEST_F(ItemFactsPanelTest, SmallerPanelsClearTheirFieldsAndTheFirstNamesWires) {
    GameObject& root = pw::UIBuilder::CreateCanvas("Small");
    auto& v1 = root.AddComponent<SimpleFactsPanel>();
    // Gives the small panel references to the shop panel's fields, so ShownLines on the shop panel
    // reads what the small one shows.
    v1.FactFields_Text = panel->FactFields_Text;
    v1.ShowPartSpecs(core_test::Mod(1));
    EXPECT_TRUE(ShownLines(*panel).empty()) << "the first panel names wires only";
    v1.ShowPartSpecs(Wire());
    EXPECT_EQ(ShownLines(*panel), (Lines{"Name: |Kanthal"}));
    v1.DisableAllSpecs();
    EXPECT_TRUE(ShownLines(*panel).empty());

    auto& plain = root.AddComponent<PlainFieldPanel>();
    panel->ShowPartSpecs(core_test::Battery(1));
    // Field 0 is enough here: the battery has a single line, and it sits in that field.
    plain.FactFields.emplace_back(pw::Ref<FactField>(panel->FactFields_Text[0].Get()));
    plain.DisableAllSpecs();
    EXPECT_TRUE(ShownLines(*panel).empty());

    auto& opener = root.AddComponent<FactsDisplayBase>();
    std::string events;
    opener.Events_open.AddListener([&] { events += "open;"; });
    opener.Events_close.AddListener([&] { events += "close;"; });
    // At this level an item raises the open event and null raises the close event, the same order
    // FactsManager shows above.
    opener.CheckPartSpecs(core_test::Battery(1));
    opener.CheckPartSpecs(nullptr);
    EXPECT_EQ(events, "open;close;");
}
