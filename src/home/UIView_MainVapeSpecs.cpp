/*
 * Shows the selected vape's charge, performance and liquid, and chooses the warnings and the help
 * to go with them. DisplaySpecs does the reading: it fills the bars, then hides the warning row
 * for a working vape or rebuilds the warnings from the slots of one that does not work. The help
 * methods take the first active object in WarningObjList, so the order of that list decides which
 * warning is explained. A_HelpForSelectedVape runs DisplaySpecs before it looks, while A_HelpMe
 * uses the warnings as they were last set.
 */
#include "home/UIView_MainVapeSpecs.h"

#include <algorithm>
#include <string_view>

#include "core/Data_InventoryManager.h"
#include "core/Item_Coil.h"
#include "core/Item_Tank.h"
#include "displays/FactField_Slider_WithMarks.h"
#include "guidance/UIView_HelpMe.h"
#include "home/SelectedVape.h"
#include "home/VapeWarningObj.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIView.h"

namespace {

const Item* ItemIn(const Data_Vape& vape, std::string_view key) {
    const Data_Vape::ItemSlot* slot = vape.ItemSlots.Find(key);
    return slot ? slot->item.get() : nullptr;
}

// Gives null both for an empty slot and for an item of another kind, so callers need a single
// check.
template <class Kind>
const Kind* ItemIn(const Data_Vape& vape, std::string_view key) {
    return dynamic_cast<const Kind*>(ItemIn(vape, key));
}

// Battery slots that are empty add nothing: charges of 1500 and 2000 give 3500, and a vape without
// batteries gives 0.
template <class Read>
int BatterySum(const Data_Vape& vape, Read read) {
    int total = 0;
    for (std::string_view key : Data_Vape::BatterySlotKeys) {
        if (const auto* battery = ItemIn<Item_Battery>(vape, key)) total += read(*battery);
    }
    return total;
}

// The help each warning opens. The first five share their names with the help types; a missing coil
// head sends the player to the shop, and an empty or charging battery explains charging.
UIView_HelpMe::HelpType HelpFor(VapeWarningType warning) {
    using Help = UIView_HelpMe::HelpType;
    switch (warning) {
    case VapeWarningType::missing_coilhead: return Help::visitShop;
    case VapeWarningType::missing_charge:
    case VapeWarningType::currentlyCharging: return Help::needToCharge;
    // The cast goes by number, not by name, so the warnings that get here need the same values in
    // both enums. Inserting or moving an entry in only one of them would open the wrong help.
    default: return static_cast<Help>(static_cast<int>(warning));
    }
}

// The kind of part a warning asks the player to put in, if it asks for one the shop sells.
ItemType MissingPart(VapeWarningType warning) {
    switch (warning) {
    case VapeWarningType::missing_mod: return ItemType::mod;
    case VapeWarningType::missing_tank: return ItemType::tank;
    case VapeWarningType::missing_battery: return ItemType::battery;
    case VapeWarningType::missing_coilhead: return ItemType::coilhead;
    // Warnings about coils, cotton and charge name no part here, so A_HelpForSelectedVape skips
    // the ownership check for them.
    default: return ItemType::not_specified;
    }
}

} // namespace

void UIView_MainVapeSpecs::Start() { DisplaySpecs(); }

void UIView_MainVapeSpecs::DisplaySpecs() {
    // With no store or no vape at the selected position, the bars, buttons and warnings stay as
    // they were.
    Data_Vape* selected = inventoryData ? SelectedVape(*inventoryData) : nullptr;
    if (!selected) return;
    Data_Vape& vape = *selected;
    if (FactField_Slider_WithMarks* charge = FactField_Charge.Get()) {
        // The maximum goes in before the value, so the value is set on this vape's scale and not
        // on that of the vape shown before. The liquid bar follows the same order.
        charge->SetMax(GetSpec_MaxCharge(vape));
        charge->SetValue(static_cast<float>(GetSpec_Charge(vape)));
    }
    // The performance bars keep the scale their panel was laid out with.
    if (pw::Slider* bar = Bar_amount.Get()) bar->SetValue(vape.GetPerf_Amount());
    if (pw::Slider* bar = Bar_dispers.Get()) bar->SetValue(vape.GetPerf_Dispers());
    if (pw::Slider* bar = Bar_speed.Get()) bar->SetValue(vape.GetPerf_Speed());
    if (pw::Slider* bar = Bar_Liquid.Get()) {
        bar->SetMaxValue(GetSpec_MaxLiquid(vape));
        bar->SetValue(GetSpec_Liquid(vape));
    }

    pw::GameObject* warnings = content_warnings.Get();
    if (vape.GetWorkingStatus()) {
        if (warnings) warnings->SetActive(false);
        SetButtonsInteractable(true);
        return;
    }
    SetButtonsInteractable(false);
    if (warnings) warnings->SetActive(true);
    // The checks below only turn warnings on, so those left from the last call have to be turned
    // off first.
    for (VapeWarningType type : {VapeWarningType::currentlyCharging, VapeWarningType::missing_battery, VapeWarningType::missing_charge,
                                 VapeWarningType::missing_coil, VapeWarningType::missing_coilhead, VapeWarningType::missing_cotton,
                                 VapeWarningType::missing_mod, VapeWarningType::missing_tank}) {
        DisableWarning(type);
    }

    // Batteries are asked about only once a mod is in, so a vape lacking both shows just the
    // missing mod.
    if (!ItemIn(vape, "mod_1")) {
        DisplayWarning(VapeWarningType::missing_mod);
    } else if (std::none_of(Data_Vape::BatterySlotKeys.begin(), Data_Vape::BatterySlotKeys.end(),
                            [&vape](std::string_view key) { return ItemIn(vape, key) != nullptr; })) {
        DisplayWarning(VapeWarningType::missing_battery);
    }

    // The tank's first additional slot decides what else it needs. If that is a coil slot, coils
    // and cotton are checked; otherwise, also for a tank with no additional slots, a coil head is
    // required.
    const auto* tank = ItemIn<Item_Tank>(vape, "tank_1");
    if (!tank) {
        DisplayWarning(VapeWarningType::missing_tank);
    } else if (!tank->AdditionalSlots.empty() && tank->AdditionalSlots.front().itemType == ItemType::coil) {
        const auto* coil1 = ItemIn<Item_Coil>(vape, "coil_1");
        const auto* coil2 = ItemIn<Item_Coil>(vape, "coil_2");
        // One coil is enough, and one with cotton is enough too: a bare coil_1 beside a coil_2
        // with cotton gives no warning, while a bare coil_1 alone gives missing_cotton.
        if (!coil1 && !coil2) DisplayWarning(VapeWarningType::missing_coil);
        else if (!(coil1 && coil1->hasCotton) && !(coil2 && coil2->hasCotton)) DisplayWarning(VapeWarningType::missing_cotton);
    } else if (!ItemIn(vape, "coilhead_1")) {
        DisplayWarning(VapeWarningType::missing_coilhead);
    }

    // These two checks stand apart from the parts and from each other, so a charging vape at zero
    // charge gets both warnings, along with any for missing parts.
    if (vape.charging) DisplayWarning(VapeWarningType::currentlyCharging);
    if (vape.GetChargeAmount() == 0) DisplayWarning(VapeWarningType::missing_charge);
}

int UIView_MainVapeSpecs::GetSpec_MaxCharge(const Data_Vape& vape) {
    return BatterySum(vape, [](const Item_Battery& b) { return b.maxCharge; });
}

int UIView_MainVapeSpecs::GetSpec_Charge(const Data_Vape& vape) {
    return BatterySum(vape, [](const Item_Battery& b) { return b.charge; });
}

float UIView_MainVapeSpecs::GetSpec_Perf_Amount(const Data_Vape& vape) { return vape.GetPerf_Amount(); }
float UIView_MainVapeSpecs::GetSpec_Perf_Disp(const Data_Vape& vape) { return vape.GetPerf_Dispers(); }
float UIView_MainVapeSpecs::GetSpec_Perf_Speed(const Data_Vape& vape) { return vape.GetPerf_Speed(); }

// Without a tank this and GetSpec_Liquid both give 0, so the liquid bar gets a maximum and a value
// of 0.
float UIView_MainVapeSpecs::GetSpec_MaxLiquid(const Data_Vape& vape) {
    const auto* tank = ItemIn<Item_Tank>(vape, "tank_1");
    return tank ? tank->maxLiquidAmount : 0.0f;
}

float UIView_MainVapeSpecs::GetSpec_Liquid(const Data_Vape& vape) {
    const auto* tank = ItemIn<Item_Tank>(vape, "tank_1");
    return tank ? tank->liquidAmount : 0.0f;
}

// Searches among the inactive objects of the type and does nothing when there is none, be it
// already shown or absent from the list.
void UIView_MainVapeSpecs::DisplayWarning(VapeWarningType warningType) {
    if (VapeWarningObj* warning = FindWarning(warningType, false)) warning->gameObject().SetActive(true);
}

// One call turns off one active object, which matches DisplaySpecs turning on at most one for each
// type.
void UIView_MainVapeSpecs::DisableWarning(VapeWarningType warningType) {
    if (VapeWarningObj* warning = FindWarning(warningType, true)) warning->gameObject().SetActive(false);
}

void UIView_MainVapeSpecs::A_HelpMe() {
    if (VapeWarningObj* warning = FirstActiveWarning()) ShowHelp(static_cast<int>(HelpFor(warning->warningType)));
}

void UIView_MainVapeSpecs::A_HelpForSelectedVape() {
    DisplaySpecs();
    if (const VapeWarningObj* warning = FirstActiveWarning()) {
        // A part the player does not own yet comes from the shop, not from the slot.
        const ItemType part = MissingPart(warning->warningType);
        // The owned items are looked up by the type's name, and a type without an entry counts the
        // same as an empty list. For missing_tank, owning no tank leads to the shop, while owning
        // one leads to the help for the missing tank.
        const auto* owned = inventoryData && part != ItemType::not_specified ? inventoryData->inventoryItems.Find(ToString(part)) : nullptr;
        const bool toBuy = part != ItemType::not_specified && (!owned || owned->empty());
        ShowHelp(static_cast<int>(toBuy ? UIView_HelpMe::HelpType::visitShop : HelpFor(warning->warningType)));
        return;
    }
    Data_Vape* vape = inventoryData ? SelectedVape(*inventoryData) : nullptr;
    // Having no selected vape is treated like having no charge: both lead to needToCharge, and any
    // charge above 0 leads to the shop.
    const bool charged = vape && vape->GetChargeAmount() > 0;
    ShowHelp(static_cast<int>(charged ? UIView_HelpMe::HelpType::visitShop : UIView_HelpMe::HelpType::needToCharge));
}

VapeWarningObj* UIView_MainVapeSpecs::FirstActiveWarning() const {
    // List order is the priority: if the missing_mod object stands before the missing_tank one and
    // both are active, the mod is returned. Unset references are skipped.
    for (const auto& ref : WarningObjList) {
        VapeWarningObj* warning = ref.Get();
        if (warning && warning->gameObject().activeSelf()) return warning;
    }
    return nullptr;
}

// The window and the script that fills it are separate references, and either may be unset without
// stopping the other.
void UIView_MainVapeSpecs::ShowHelp(int helpType) {
    if (pw::UIView* view = window_HelpMe.Get()) view->Show();
    if (UIView_HelpMe* help = script_HelpMe.Get()) help->DisplayWindow(helpType);
}

// Every pw::Ref field of the class is listed here, and a new one has to be added, or a clone's
// copy of it would not be remapped. The inventory store is not remapped.
void UIView_MainVapeSpecs::RemapReferences(const pw::CloneMap& map) {
    map.Remap(FactField_Charge);
    map.Remap(Bar_dispers);
    map.Remap(Bar_speed);
    map.Remap(Bar_amount);
    map.Remap(Bar_Liquid);
    map.Remap(content_warnings);
    for (auto& warning : WarningObjList) map.Remap(warning);
    map.Remap(script_HelpMe);
    map.Remap(window_HelpMe);
    map.Remap(button_refill);
    map.Remap(button_charge);
}

void UIView_MainVapeSpecs::SetButtonsInteractable(bool interactable) {
    if (pw::Button* refill = button_refill.Get()) refill->interactable = interactable;
    if (pw::Button* charge = button_charge.Get()) charge->interactable = interactable;
}

VapeWarningObj* UIView_MainVapeSpecs::FindWarning(VapeWarningType warningType, bool active) const {
    for (const auto& ref : WarningObjList) {
        VapeWarningObj* warning = ref.Get();
        if (warning && warning->warningType == warningType && warning->gameObject().activeSelf() == active) return warning;
    }
    return nullptr;
}
