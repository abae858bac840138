#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Animator;
class GameObject;
class Image;
class Slider;
class Text;
}

class Data_InventoryManager;
class Item_Liquid;
class Item_Tank;

// The refill stage: holding the bottle tilts it and pours the selected liquid into the selected
// vape's tank, whose colour and performance become the volume-weighted mix of what it held and what
// was poured. The items follow every drop, so a save taken mid-pour holds what the window shows;
// leaving the stage removes an emptied bottle from the inventory, once.
class LiquidFillManager final : public pw::ComponentOf<LiquidFillManager> {
public:
    pw::Ref<pw::Image> Liquid;
    pw::Ref<pw::Image> Liquid_Color;
    pw::Ref<pw::Image> Liquid_Top;
    pw::Ref<pw::Image> Liquid_Bottom;
    pw::Ref<pw::Slider> Bottle;
    pw::Ref<pw::Image> Bottle_Background;
    pw::Ref<pw::Slider> Tank;
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::Text> Text_liquidPerformance;
    pw::Ref<pw::Text> Text_liquidPerf_speed;
    pw::Ref<pw::Text> Text_liquidPerf_amount;
    pw::Ref<pw::Text> Text_liquidPerf_disp;
    pw::Ref<pw::Animator> Anim_Hand;
    pw::Ref<pw::GameObject> BottleEmptyObj;
    bool windowOpened = false;
    float tank_currentBottleLiquidAmount = 0.0f;
    float tank_liquidAmountMax = 0.0f;
    pw::Color tank_startingColor;
    pw::Color bottle_color;
    float tankLiquidStart_perf_speed = 0.0f;
    float tankLiquidStart_perf_amount = 0.0f;
    float tankLiquidStart_perf_disp = 0.0f;
    float bottleLiquid_perf_speed = 0.0f;
    float bottleLiquid_perf_amount = 0.0f;
    float bottleLiquid_perf_disp = 0.0f;
    float pourSpeed = 1.0f;
    int moveDir = 0;
    bool fillLiquid = false;
    pw::Quaternion currentRotation;
    pw::Quaternion wantedRotation;
    float bottleTiltSpeed = 200.0f;
    float fillSpeed = 0.01f;

    float tank_liquidAmount() const { return tank_liquidAmount_; }
    void SetTank_liquidAmount(float value);
    float bottle_liquidAmount() const { return bottle_liquidAmount_; }
    void SetBottle_liquidAmount(float value);
    const pw::Color& tank_color() const { return tank_color_; }
    void SetTank_color(const pw::Color& value);
    float tankLiquid_perf_speed() const { return tankLiquid_perf_speed_; }
    void SetTankLiquid_perf_speed(float value);
    float tankLiquid_perf_amount() const { return tankLiquid_perf_amount_; }
    void SetTankLiquid_perf_amount(float value);
    float tankLiquid_perf_disp() const { return tankLiquid_perf_disp_; }
    void SetTankLiquid_perf_disp(float value);

    // A selected item that is not a liquid, or a selected vape without a tank, stops the stage with a
    // data error after the window is shown; nothing is written back for such a start.
    void StartThisProcess();
    void PrepareTank();
    void PointerDown();
    void PointerUp();
    void Complete();
    void QuitThisProcess();

    // A hidden window has no running pour: its task ends at once (not only at the next frame, which
    // a window shown again in the same frame would never reach) and the bottle comes back upright.
    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task FillUpdate();
    void Pour(float step);
    void WriteItems() const;
    void ShowHand(bool show) const;

    float tank_liquidAmount_ = 0.0f;
    float bottle_liquidAmount_ = 1.0f;
    pw::Color tank_color_;
    float tankLiquid_perf_speed_ = 0.0f;
    float tankLiquid_perf_amount_ = 0.0f;
    float tankLiquid_perf_disp_ = 0.0f;
    // The bottle and tank of the running stage; set by a complete start, cleared by its write-back.
    std::shared_ptr<Item_Liquid> bottleItem_;
    std::shared_ptr<Item_Tank> tankItem_;
};
