/*
 * Pours a bottle into a tank frame by frame and keeps the widgets and the two inventory items in
 * step with the running numbers. StartThisProcess loads both items into fields and records the
 * tank's starting mix. PointerDown and PointerUp steer through moveDir and fillLiquid, which the
 * FillUpdate task reads once per frame to tilt the bottle, pour or finish. Amounts, colour and
 * performance change through the setters, which store a value and refresh its widget together.
 * Complete announces the end, and QuitThisProcess writes the result back and lets go of the items.
 */
#include "vaping/LiquidFillManager.h"

#include "core/Data_InventoryManager.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vaping/SelectedVape.h"
#include "vaping/ZRotation.h"

namespace {

// Below 180, so RotateTowards, which takes the shorter way round, tilts the bottle by +140 and
// brings it back by -140; with 200 it would turn by -160 instead. At the default bottleTiltSpeed
// of 200 the tilt takes 0.7 seconds.
constexpr float kPourAngle = 140.0f;

void ShowFixed(const pw::Ref<pw::Text>& label, float value) {
    if (pw::Text* text = label.Get()) text->text = pw::NumberFormat::Fixed(value, 2);
}

float Mix(float start, float poured, float t) { return start + (poured - start) * t; }

} // namespace

void LiquidFillManager::SetTank_liquidAmount(float value) {
    tank_liquidAmount_ = value;
    if (Tank) Tank->SetValue(value);
}

void LiquidFillManager::SetBottle_liquidAmount(float value) {
    bottle_liquidAmount_ = value;
    if (Bottle) Bottle->SetValue(value);
    // Only ever switches the marker on; StartThisProcess hides it before it loads a bottle.
    // Negative amounts count as empty because the last pour step can overshoot 0.
    if (value <= 0.0f && BottleEmptyObj && !BottleEmptyObj->activeSelf()) BottleEmptyObj->SetActive(true);
}

void LiquidFillManager::SetTank_color(const pw::Color& value) {
    tank_color_ = value;
    if (Liquid_Color) Liquid_Color->color = value;
    // Liquid_Color keeps the alpha of the mix, while the other two images are drawn opaque.
    const pw::Color opaque{value.r, value.g, value.b, 1.0f};
    if (Liquid_Bottom) Liquid_Bottom->color = opaque;
    if (Liquid_Top) Liquid_Top->color = opaque;
}

void LiquidFillManager::SetTankLiquid_perf_speed(float value) {
    tankLiquid_perf_speed_ = value;
    ShowFixed(Text_liquidPerf_speed, value);
}

void LiquidFillManager::SetTankLiquid_perf_amount(float value) {
    tankLiquid_perf_amount_ = value;
    ShowFixed(Text_liquidPerf_amount, value);
}

void LiquidFillManager::SetTankLiquid_perf_disp(float value) {
    tankLiquid_perf_disp_ = value;
    ShowFixed(Text_liquidPerf_disp, value);
}

void LiquidFillManager::StartThisProcess() {
    windowOpened = true;
    gameObject().SetActive(true);
    if (BottleEmptyObj) BottleEmptyObj->SetActive(false);
    // Counts what this bottle gives from here on. A remainder of an earlier refill would make Pour
    // weigh the new liquid too heavily.
    tank_currentBottleLiquidAmount = 0.0f;

    if (!itemData) throw pw::DataError("LiquidFillManager: itemData is not set");
    // The cast gives null for an empty selection as well as for another kind of item, so both end
    // in the error below.
    auto liquid = std::dynamic_pointer_cast<Item_Liquid>(itemData->selected_Item);
    if (!liquid) throw pw::DataError("LiquidFillManager: the selected item is not a liquid");
    auto tank = SelectedVape::TankOf(itemData.get(), "LiquidFillManager");

    if (Bottle_Background) Bottle_Background->sprite = liquid->icon;
    if (Bottle) {
        Bottle->SetMaxValue(liquid->maxAmount);
        Bottle->SetValue(liquid->amount);
    }
    SetBottle_liquidAmount(liquid->amount);
    pourSpeed = liquid->pour_speed;
    bottle_color = liquid->color;
    bottleLiquid_perf_amount = static_cast<float>(liquid->perf_amount);
    bottleLiquid_perf_disp = static_cast<float>(liquid->perf_dispers);
    bottleLiquid_perf_speed = static_cast<float>(liquid->perf_speed);

    SetTankLiquid_perf_amount(tank->liquidPerf_amount);
    SetTankLiquid_perf_disp(tank->liquidPerf_disp);
    SetTankLiquid_perf_speed(tank->liquidPerf_speed);
    // The inhale may take the tank a little below 0: that is an empty tank too. Mixed with what such
    // a tank "holds", the pour would weigh more than its own volume and the mix would fall outside
    // both liquids.
    if (tank->liquidAmount > 0.0f) {
        SetTank_color(tank->liquidColor);
    } else {
        SetTank_color(bottle_color);
        SetTankLiquid_perf_amount(bottleLiquid_perf_amount);
        SetTankLiquid_perf_disp(bottleLiquid_perf_disp);
        SetTankLiquid_perf_speed(bottleLiquid_perf_speed);
    }

    // Pour blends from these fixed values, not from the previous frame's mix, so they are taken
    // after the branch above has settled them. For an empty tank both ends of the blend are the
    // bottle's liquid, and t no longer matters.
    tankLiquidStart_perf_speed = tankLiquid_perf_speed_;
    tankLiquidStart_perf_amount = tankLiquid_perf_amount_;
    tankLiquidStart_perf_disp = tankLiquid_perf_disp_;
    tank_startingColor = tank_color_;

    PrepareTank();
    // Assigned only after everything that can throw a data error, because WriteItems and
    // QuitThisProcess take two non-null items as the sign of a complete start. The moves empty the
    // local pointers, so nothing below may use them.
    bottleItem_ = std::move(liquid);
    tankItem_ = std::move(tank);
    ShowHand(true);
    if (Anim_Hand) Anim_Hand->SetTrigger("Hold");
}

void LiquidFillManager::PrepareTank() {
    // Looked up through the selection again, since tankItem_ is not assigned yet when
    // StartThisProcess gets here.
    const auto tank = SelectedVape::TankOf(itemData.get(), "LiquidFillManager");
    if (Tank) {
        // The height grows with the capacity: a maximum of 5 gives 160 units.
        pw::RectTransform::Of(Tank->gameObject()).sizeDelta = {170.0f, tank->maxLiquidAmount * 32.0f};
        Tank->SetMaxValue(tank->maxLiquidAmount);
        Tank->SetValue(tank->liquidAmount);
    }
    SetTank_liquidAmount(tank->liquidAmount);
    tank_liquidAmountMax = tank->maxLiquidAmount;
}

void LiquidFillManager::PointerDown() {
    // A non-zero old direction is taken as a task already turning the bottle, which picks up the
    // new one. moveDir has to be -1 before a task starts: with moveDir at 0 and fillLiquid false,
    // FillUpdate would schedule Complete and end.
    const int before = moveDir;
    moveDir = -1;
    if (before == 0) StartCoroutine(FillUpdate());
    ShowHand(false);
}

void LiquidFillManager::PointerUp() {
    // Stops the pour and also marks the coming upright position as the end of the stage.
    fillLiquid = false;
    moveDir = 1;
}

void LiquidFillManager::Complete() { pw::UIEventBus::Send("FinishedPouring"); }

void LiquidFillManager::QuitThisProcess() {
    if (!windowOpened) return;
    // Resetting the items below makes write-back and deletion happen once per start; a second call
    // finds none and just hides the window.
    if (bottleItem_ && tankItem_) {
        pw::Debug::Log("QuitThisProcess: LiquidFill");
        WriteItems();
        if (bottle_liquidAmount_ <= 0.0f && itemData) itemData->DeleteItem_Inventory(bottleItem_);
        bottleItem_.reset();
        tankItem_.reset();
    }
    gameObject().SetActive(false);
}

void LiquidFillManager::OnDisable() {
    StopAllCoroutines();
    // A direction left over here would make the next PointerDown assume a running task and start
    // none.
    moveDir = 0;
    fillLiquid = false;
    if (Bottle) Bottle->transform().localRotation = pw::Quaternion::Identity();
}

// Each pass is one frame in one of three modes: a non-zero moveDir turns the bottle, zero with
// fillLiquid set pours, and zero without it ends the task.
pw::Task LiquidFillManager::FillUpdate() {
    while (true) {
        const float dt = pw::Time::DeltaTime();
        if (moveDir != 0) {
            pw::Transform* bottle = Bottle ? &Bottle->transform() : nullptr;
            currentRotation = bottle ? bottle->localRotation : pw::Quaternion::Identity();
            const float wanted = moveDir == 1 ? 0.0f : kPourAngle;
            wantedRotation = pw::Quaternion::Euler(0.0f, 0.0f, wanted);
            const float current = currentRotation.EulerAngles().z;
            // At 200 degrees per second a frame of 0.02 seconds turns the bottle 4 degrees. A
            // remainder smaller than the step lands exactly on the target.
            if (bottle) bottle->localRotation = pw::Quaternion::Euler(0.0f, 0.0f, ZRotation::RotateTowards(current, wanted, bottleTiltSpeed * dt));
            // The turn that reaches the target ends one frame later, when the bottle is found there.
            if (ZRotation::SameRotation(current, wanted)) {
                // Back upright, fillLiquid stays false as PointerUp left it, so the next pass
                // finishes.
                if (moveDir == -1) fillLiquid = true;
                moveDir = 0;
            }
        } else {
            if (!fillLiquid) {
                Invoke("Complete", &LiquidFillManager::Complete, 0.4);
                co_return;
            }
            // With an empty bottle the task idles here until the release turns it upright.
            if (bottle_liquidAmount_ > 0.0f) Pour(fillSpeed * dt * pourSpeed);
        }
        co_await pw::NextFrame{};
    }
}

void LiquidFillManager::Pour(float step) {
    // Tested before the step is added, so the last step may carry the tank slightly past its
    // maximum; after that its amount and mix stay fixed.
    if (tank_liquidAmount_ < tank_liquidAmountMax) {
        SetTank_liquidAmount(tank_liquidAmount_ + step);
        tank_currentBottleLiquidAmount += step;
        // A paused frame pours nothing; an empty tank would then give 0 / 0.
        if (tank_liquidAmount_ > 0.0f) {
            // The poured share of the whole: a tank that held 3 and received 1 gives t = 0.25, so
            // performance 20 mixed with a bottle's 40 becomes 25.
            const float t = tank_currentBottleLiquidAmount / tank_liquidAmount_;
            SetTank_color({Mix(tank_startingColor.r, bottle_color.r, t), Mix(tank_startingColor.g, bottle_color.g, t),
                           Mix(tank_startingColor.b, bottle_color.b, t), Mix(tank_startingColor.a, bottle_color.a, t)});
            SetTankLiquid_perf_amount(Mix(tankLiquidStart_perf_amount, bottleLiquid_perf_amount, t));
            SetTankLiquid_perf_speed(Mix(tankLiquidStart_perf_speed, bottleLiquid_perf_speed, t));
            SetTankLiquid_perf_disp(Mix(tankLiquidStart_perf_disp, bottleLiquid_perf_disp, t));
        }
    }
    // Poured into a full tank, it is lost.
    SetBottle_liquidAmount(bottle_liquidAmount_ - step);
    // Runs after both amounts have changed, so the items never hold a step that left one and
    // missed the other.
    WriteItems();
}

void LiquidFillManager::WriteItems() const {
    if (!bottleItem_ || !tankItem_) return;
    tankItem_->liquidAmount = tank_liquidAmount_;
    tankItem_->liquidColor = tank_color_;
    tankItem_->liquidPerf_amount = tankLiquid_perf_amount_;
    tankItem_->liquidPerf_disp = tankLiquid_perf_disp_;
    tankItem_->liquidPerf_speed = tankLiquid_perf_speed_;
    bottleItem_->amount = bottle_liquidAmount_;
}

void LiquidFillManager::ShowHand(bool show) const {
    if (Anim_Hand) Anim_Hand->gameObject().SetActive(show);
}

void LiquidFillManager::RemapReferences(const pw::CloneMap& map) {
    // Lists every pw::Ref field of the class, so a new one belongs here too; itemData is a
    // shared_ptr and is not remapped.
    map.Remap(Liquid);
    map.Remap(Liquid_Color);
    map.Remap(Liquid_Top);
    map.Remap(Liquid_Bottom);
    map.Remap(Bottle);
    map.Remap(Bottle_Background);
    map.Remap(Tank);
    map.Remap(Text_liquidPerformance);
    map.Remap(Text_liquidPerf_speed);
    map.Remap(Text_liquidPerf_amount);
    map.Remap(Text_liquidPerf_disp);
    map.Remap(Anim_Hand);
    map.Remap(BottleEmptyObj);
}
