/*
 * Shows an item's price, name and kind-specific facts in a set of reusable text fields.
 * ShowPartSpecs clears the fields and calls FillFacts, which writes the price and title and then
 * lets ShowKindLines add the rest. Nearly all text passes through ShowFactLine, which sends
 * performance values and the title to fixed fields and other lines to the first free general
 * field. The order of calls therefore decides the order of the general lines, and clearing must
 * come first to free the fields.
 */
#include "displays/ItemFactsPanel.h"

#include <string>

#include "core/Item.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_CoilHead.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Mod.h"
#include "core/Item_Tank.h"
#include "core/Item_Wire.h"
#include "displays/FactField_Slider.h"
#include "displays/FactField_Text.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

std::string Number(int value) { return std::to_string(value); }
// Overloads let the kind lines pass int and float facts alike; floats go through the shared number
// format.
std::string Number(float value) { return pw::NumberFormat::Default(value); }

template <class Names, class Enum>
std::string EnumName(const Names& names, Enum value) {
    const auto at = static_cast<std::size_t>(value);
    // A value without a name is shown as its number: with three names, a value of 7 gives "7". A
    // negative value turns into a huge index in the cast and ends up here too.
    return at < names.size() ? std::string(names[at]) : Number(static_cast<int>(value));
}

void ShowField(const pw::Ref<FactField_Text>& field, const std::string& name, const std::string& value) {
    FactField_Text* f = field.Get();
    if (!f) return;
    f->Activate();
    f->Display(name, value);
}

void ShowField(const pw::Ref<FactField_Text>& field, const pw::SpriteRef& icon, const std::string& value) {
    FactField_Text* f = field.Get();
    if (!f) return;
    f->Activate();
    f->Display(icon, value);
}

void Deactivate(const pw::Ref<FactField_Text>& field) {
    if (FactField_Text* f = field.Get()) f->Disactivate();
}

} // namespace

// The performance types ignore both name and icon and use the panel's own icons, and the title
// ignores value. Only text1 looks at the icon argument.
void ItemFactsPanel::ShowFactLine(FactLineType type, const std::string& name, const std::string& value,
                                   const pw::SpriteRef& icon) {
    switch (type) {
    case FactLineType::text1: {
        FactField_Text* free = FactField_Text::FirstFree(FactFields_Text);
        // When the general fields are used up the line is dropped, so the more important facts
        // should be added first.
        if (!free) return;
        free->Activate();
        // An icon takes the place of the name; the value is shown either way.
        if (icon.IsSet()) free->Display(icon, value);
        else free->Display(name, value);
        return;
    }
    case FactLineType::perf_speed: ShowField(FactField_Perf_Speed, icon_speed, value); return;
    case FactLineType::perf_amount: ShowField(FactField_Perf_Amount, icon_amount, value); return;
    case FactLineType::perf_disp: ShowField(FactField_Perf_Disp, icon_disp, value); return;
    case FactLineType::title: ShowField(FactField_Name, name, std::string()); return;
    // These two types are accepted but display nothing here.
    case FactLineType::slider1:
    case FactLineType::icon1: return;
    }
}

// Frees the general fields as well as hiding them, so FirstFree starts from the beginning for the
// next item. The price text and image are not touched.
void ItemFactsPanel::DisableAllSpecs() {
    for (const pw::Ref<FactField_Text>& field : FactFields_Text) Deactivate(field);
    for (const pw::Ref<FactField_Slider>& field : FactFields_Slider) {
        if (FactField_Slider* f = field.Get()) f->Disactivate();
    }
    Deactivate(FactField_Perf_Amount);
    Deactivate(FactField_Perf_Speed);
    Deactivate(FactField_Perf_Disp);
    Deactivate(FactField_Name);
}

void ItemFactsPanel::ShowPartSpecs(const std::shared_ptr<Item>& item) {
    DisableAllSpecs();
    // A null item adds nothing, which leaves the fields cleared by the call above.
    FillFacts(item.get());
}

// This panel has no buttons of its own, so both button calls do nothing at this level.
void ItemFactsPanel::ShowButtons(const std::shared_ptr<Item>&) {}
void ItemFactsPanel::DisableAllButtons() {}

void ItemFactsPanel::FillFacts(const Item* item) {
    if (!item || item->type == ItemType::not_specified) return;
    ShowPrice(*item);
    // The title is written before the kind lines, so an item whose class does not match its type
    // still shows its price and name.
    ShowFactLine(FactLineType::title, item->name);
    ShowKindLines(*item);
}

void ItemFactsPanel::ShowPrice(const Item& item) {
    // A premium price wins over the normal one: price 100 with premium 5 shows 5 and icon_pcoin,
    // while premium 0 shows 100 and icon_coin.
    const bool premium = item.price_premium > 0;
    if (pw::Text* price = Text_Price.Get()) price->text = Number(premium ? item.price_premium : item.price);
    const pw::SpriteRef& icon = premium ? icon_pcoin : icon_coin;
    pw::Image* image = image_price.Get();
    // With no icon set, the image keeps its current sprite instead of going blank.
    if (image && icon.IsSet()) image->sprite = icon;
}

void ItemFactsPanel::ShowPerformance(const std::string& speed, const std::string& amount, const std::string& dispersion) {
    // These labels do not reach the screen, because ShowFactLine replaces them with an icon for
    // the performance types.
    ShowFactLine(FactLineType::perf_speed, "Speed: ", speed);
    ShowFactLine(FactLineType::perf_amount, "Amount: ", amount);
    ShowFactLine(FactLineType::perf_disp, "Dispersion: ", dispersion);
}

void ItemFactsPanel::ShowKindLines(const Item& item) {
    constexpr auto text = FactLineType::text1;
    // Only the first additional slot is read; it stays null for items without any, and the lines
    // that depend on it are skipped.
    const Item::AdditionalSlot* firstSlot = item.AdditionalSlots.empty() ? nullptr : &item.AdditionalSlots.front();
    switch (item.type) {
    case ItemType::mod: {
        // The type field picks the case, but the cast checks the real class; if they disagree, no
        // kind lines are added.
        const auto* mod = dynamic_cast<const Item_Mod*>(&item);
        if (!mod) return;
        ShowPerformance(Number(mod->perf_speed), Number(mod->perf_amount), Number(mod->perf_dispers));
        // The wattage is already text, so it only gets its unit: "80" becomes "80 W".
        ShowFactLine(text, "Wattage: ", mod->wattage + " W");
        if (firstSlot) ShowFactLine(text, "Batteries: ", Number(firstSlot->supportedSlotCount));
        return;
    }
    case ItemType::tank: {
        const auto* tank = dynamic_cast<const Item_Tank*>(&item);
        if (!tank) return;
        ShowPerformance(Number(tank->perf_speed), Number(tank->perf_amount), Number(tank->perf_dispers));
        ShowFactLine(text, "Tank Type: ", EnumName(Item_Tank::TypeNames, tank->tankType));
        // A first slot for coils with a count of 2 gives "Coil Slots: 2". One for coil heads gives
        // a fixed line without a value, and any other kind, or no slot, adds nothing.
        if (firstSlot && firstSlot->itemType == ItemType::coil) {
            ShowFactLine(text, "Coil Slots: ", Number(firstSlot->supportedSlotCount));
        } else if (firstSlot && firstSlot->itemType == ItemType::coilhead) {
            ShowFactLine(text, "Needs 1 coilhead");
        }
        ShowFactLine(text, "Liquid Capacity: ", Number(tank->maxLiquidAmount));
        return;
    }
    case ItemType::battery: {
        const auto* battery = dynamic_cast<const Item_Battery*>(&item);
        if (!battery) return;
        ShowPerformance(Number(battery->perf_speed), Number(battery->perf_amount), Number(battery->perf_dispers));
        ShowFactLine(text, "Max Charge: ", Number(battery->maxCharge));
        return;
    }
    case ItemType::coil: {
        const auto* coil = dynamic_cast<const Item_Coil*>(&item);
        if (!coil) return;
        ShowPerformance(Number(coil->perf_speed), Number(coil->perf_amount), Number(coil->perf_dispers));
        // Uses one fixed decimal, unlike the other numbers, so the quality keeps the same form
        // from coil to coil.
        ShowFactLine(text, "Coil Quality: ", pw::NumberFormat::Fixed(coil->performance_coilTwist, 1));
        ShowFactLine(text, "Type: ", EnumName(Item_Coil::TypeNames, coil->coilType));
        ShowFactLine(text, "Has Cotton: ", coil->hasCotton ? "True" : "False");
        return;
    }
    case ItemType::cotton: {
        const auto* cotton = dynamic_cast<const Item_Cotton*>(&item);
        if (!cotton) return;
        ShowPerformance(Number(cotton->perf_speed), Number(cotton->perf_amount), Number(cotton->perf_disp));
        ShowFactLine(text, "Amount: ", Number(cotton->ammount));
        return;
    }
    case ItemType::liquid: {
        const auto* liquid = dynamic_cast<const Item_Liquid*>(&item);
        if (!liquid) return;
        ShowPerformance(Number(liquid->perf_speed), Number(liquid->perf_amount), Number(liquid->perf_dispers));
        ShowFactLine(text, "Amount: ", Number(liquid->amount));
        // VG comes first: 70 and 30 give "70/30".
        ShowFactLine(text, "Ratio: ", Number(liquid->ratio_vg) + "/" + Number(liquid->ratio_pg));
        return;
    }
    case ItemType::wire: {
        const auto* wire = dynamic_cast<const Item_Wire*>(&item);
        if (!wire) return;
        ShowPerformance(Number(wire->perf_speed), Number(wire->perf_amount), Number(wire->perf_dispers));
        ShowFactLine(text, "Type: ", EnumName(Item_Wire::TypeNames, wire->wireType));
        ShowFactLine(text, "Material: ", EnumName(Item_Wire::MaterialNames, wire->wireMaterial));
        ShowFactLine(text, "Difficulty: ", Number(wire->twistDifficulty));
        return;
    }
    case ItemType::coilhead: {
        const auto* head = dynamic_cast<const Item_CoilHead*>(&item);
        if (!head) return;
        ShowPerformance(Number(head->perf_speed), Number(head->perf_amount), Number(head->perf_dispers));
        return;
    }
    // FillFacts already returns for this kind; the case keeps the switch complete without a
    // default, so a compiler can warn when a new kind is not handled.
    case ItemType::not_specified: return;
    }
}

// A new reference member needs its own line here, or the map will not be applied to it when the
// panel is cloned.
void ItemFactsPanel::RemapReferences(const pw::CloneMap& map) {
    for (auto& field : FactFields_Text) map.Remap(field);
    for (auto& field : FactFields_Slider) map.Remap(field);
    map.Remap(FactField_Perf_Speed);
    map.Remap(FactField_Perf_Amount);
    map.Remap(FactField_Perf_Disp);
    map.Remap(FactField_Name);
    map.Remap(Text_Price);
    map.Remap(image_price);
}
