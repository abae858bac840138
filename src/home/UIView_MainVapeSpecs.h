#pragma once

#include <memory>
#include <vector>

#include "home/VapeWarningType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Data_Vape;
class FactField_Slider_WithMarks;
class UIView_HelpMe;
class VapeWarningObj;

namespace pw {
class Button;
class GameObject;
class Slider;
class Text;
class UIView;
}

// The selected vape's status: its performance, charge and liquid, and while it cannot be vaped a row
// of warnings that say what is missing; a tap on the row explains the first one.
class UIView_MainVapeSpecs final : public pw::ComponentOf<UIView_MainVapeSpecs> {
public:
    std::shared_ptr<Data_InventoryManager> inventoryData;
    pw::Ref<FactField_Slider_WithMarks> FactField_Charge;
    pw::Ref<pw::Slider> Bar_dispers;
    pw::Ref<pw::Slider> Bar_speed;
    pw::Ref<pw::Slider> Bar_amount;
    pw::Ref<pw::Slider> Bar_Liquid;
    pw::Ref<pw::GameObject> content_warnings;
    std::vector<pw::Ref<VapeWarningObj>> WarningObjList;
    pw::Ref<UIView_HelpMe> script_HelpMe;
    pw::Ref<pw::UIView> window_HelpMe;
    pw::Ref<pw::Button> button_refill;
    pw::Ref<pw::Button> button_charge;

    void Start() override;

    void DisplaySpecs();
    static int GetSpec_MaxCharge(const Data_Vape& vape);
    static int GetSpec_Charge(const Data_Vape& vape);
    static float GetSpec_Perf_Amount(const Data_Vape& vape);
    static float GetSpec_Perf_Disp(const Data_Vape& vape);
    static float GetSpec_Perf_Speed(const Data_Vape& vape);
    static float GetSpec_MaxLiquid(const Data_Vape& vape);
    static float GetSpec_Liquid(const Data_Vape& vape);
    void DisplayWarning(VapeWarningType warningType);
    void DisableWarning(VapeWarningType warningType);
    void A_HelpMe();
    // The help that fits the selected vape, as it stands now: what its first warning asks for (the
    // shop when that is a part the player owns none of); for a working vape without charge,
    // charging; for a ready one, the shop's better parts.
    void A_HelpForSelectedVape();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void SetButtonsInteractable(bool interactable);
    VapeWarningObj* FirstActiveWarning() const;
    void ShowHelp(int helpType);
    // The first warning object of that type whose object is (or is not) active.
    VapeWarningObj* FindWarning(VapeWarningType warningType, bool active) const;
};
