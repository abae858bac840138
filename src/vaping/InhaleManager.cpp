/*
 * Runs one inhale from hold to release. StartThisProcess sizes the gauge from the lung capacity
 * and shows the tank, Inhale starts the coroutine that moves liquid from the tank to the lungs
 * each frame, and StopInhaling judges the result. A breath above the capacity coughs at once;
 * otherwise 0.7 s pass before the charge is taken and FinishedInhaling is sent. completed admits
 * one judged release per start of the stage, and OnDisable settles a release that is still
 * waiting.
 */
#include "vaping/InhaleManager.h"

#include "core/Data_InventoryManager.h"
#include "core/ErrorManager.h"
#include "core/Item_Tank.h"
#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "vaping/LiquidFillManager.h"
#include "vaping/SelectedVape.h"
#include "vaping/SkillLevel.h"

namespace {

constexpr const char* kWho = "InhaleManager";

void SetShown(const pw::Ref<pw::GameObject>& object, bool shown) {
    if (pw::GameObject* o = object.Get()) o->SetActive(shown);
}

pw::Image* ImageAt(pw::Transform* parent, int index) {
    if (!parent || index >= parent->childCount()) return nullptr;
    return parent->GetChild(index)->gameObject().GetComponent<pw::Image>();
}

// Hands a null parent on as null, so calls can be nested without a test at each level. The index
// must not be negative.
pw::Transform* ChildAt(pw::Transform* parent, int index) {
    if (!parent || index >= parent->childCount()) return nullptr;
    return parent->GetChild(index);
}

} // namespace

// The field is what the release is judged by; the slider only displays it and may be absent.
void InhaleManager::SetInhaledAmount(float value) {
    inhaledAmount_ = value;
    if (InhaleSlider) InhaleSlider->SetValue(value);
}

void InhaleManager::SetMax_inhaleAmount(float value) {
    max_inhaleAmount_ = value;
    if (InhaleSlider) InhaleSlider->SetMaxValue(value);
}

void InhaleManager::StartThisProcess() {
    gameObject().SetActive(true);
    inhaledAmount_ = 0.0f;
    completed = false;
    if (InhaleSlider) InhaleSlider->SetValue(0.0f);
    const float capacity = static_cast<float>(SkillLevel::LungCapacity(SkillData.get(), kWho));
    // A capacity of 20 gives a gauge 250 high, one of 30 gives 350 and one of 40 gives 450.
    const float height = capacity * 10.0f + 50.0f;
    if (InhaleSlider) pw::RectTransform::Of(InhaleSlider->gameObject()).sizeDelta = {300.0f, height};
    SetMax_inhaleAmount(capacity);
    if (pw::RectTransform* mark = CapacityMark.Get()) {
        // The gauge's liquid runs up from the bottom; the line stands at the capacity of the range
        // the gauge takes while inhaling.
        const float full = capacity > 0.0f ? capacity / (capacity + kOverfill) : 0.0f;
        // Canvas y runs down, hence 1 - full: a capacity of 20 gives 20 / 25 = 0.8, so the line
        // lies a fifth of the height below the top.
        mark->SetAnchors({0.0f, 1.0f - full}, {1.0f, 1.0f - full});
    }
    PrepareTank();
    insertedTank = SelectedVape::TankOf(itemData.get(), kWho);
    SetShown(Cloud_medium, false);
    SetShown(Cloud_big, false);
    // In terms of capacity, the medium cloud appears above 26 and the big one joins it above 36.
    if (height > 310.0f) SetShown(Cloud_medium, true);
    if (height > 410.0f) SetShown(Cloud_big, true);
    if (Anim_Hand) {
        Anim_Hand->gameObject().SetActive(true);
        Anim_Hand->SetTrigger("Hold");
    }
}

void InhaleManager::PrepareTank() {
    // The copy is made once and reused by later starts, which only refresh its size, level and
    // colours. The template is inactive, so the copy has to be switched on.
    if (!SpawnedTank && OriginalTank && Pivot_TankPlace) {
        pw::GameObject& copy = pw::GameObject::Instantiate(*OriginalTank, &Pivot_TankPlace->transform());
        copy.SetActive(true);
        SpawnedTank = pw::Ref<pw::Slider>(copy.GetComponent<pw::Slider>());
        copy.transform().localPosition = {0.0f, 0.0f, 0.0f};
        if (pw::RectTransform* rect = copy.GetComponent<pw::RectTransform>()) rect->anchoredPosition = {0.0f, 0.0f};
    }
    const auto tank = SelectedVape::TankOf(itemData.get(), kWho);
    if (pw::Slider* picture = SpawnedTank.Get()) {
        // The picture is 32 units high per unit of tank volume: a maximum of 10 gives 320.
        pw::RectTransform::Of(picture->gameObject()).sizeDelta = {170.0f, tank->maxLiquidAmount * 32.0f};
        picture->SetMaxValue(tank->maxLiquidAmount);
        picture->SetValue(tank->liquidAmount);
        pw::Transform* liquid = ChildAt(ChildAt(ChildAt(&picture->transform(), 2), 0), 0);
        const pw::Color body = tank->liquidColor;
        // The body keeps the alpha of the liquid's colour, while the top and bottom images use the
        // same colour fully opaque.
        const pw::Color opaque{body.r, body.g, body.b, 1.0f};
        if (pw::Image* image = ImageAt(liquid, 0)) image->color = body;
        if (pw::Image* image = ImageAt(liquid, 1)) image->color = opaque;
        if (pw::Image* image = ImageAt(liquid, 2)) image->color = opaque;
    }
}

void InhaleManager::Inhale() {
    if (Anim_Hand) Anim_Hand->gameObject().SetActive(false);
    // Only the slider's range widens. max_inhaleAmount_ stays at the capacity, because
    // StopInhaling compares against it.
    if (InhaleSlider) InhaleSlider->SetMaxValue(max_inhaleAmount_ + kOverfill);
    if (!completed) StartCoroutine(Inhaling());
}

void InhaleManager::StopInhaling() {
    // The stage's one release has been judged; a later press and release under the cough window or
    // during the wait for the aim would cough or pay again.
    if (completed) return;
    StopAllCoroutines();
    // Breathing in exactly the capacity still counts as a good inhale.
    if (inhaledAmount_ > max_inhaleAmount_) GameOver();
    else Invoke("FinishedInhaling", &InhaleManager::FinishedInhaling, 0.7);
    completed = true;
}

void InhaleManager::GameOver() {
    if (pw::Animator* anim = CamAnim.Get()) {
        anim->SetEnabled(true);
        anim->SetTrigger("Shake");
    }
    Discharge(2);
    SetShown(GameOverWindow, true);
}

void InhaleManager::CloseGameOver() {
    // The animator runs only from the cough until the window closes. It is switched off before the
    // map's background colour is put back on the camera.
    if (pw::Animator* anim = CamAnim.Get()) anim->SetEnabled(false);
    if (!ErrorManager::NotNull(Cam, "Cam")) return;
    if (data_mapManager && data_mapManager->selectedMap) Cam->backgroundColor = data_mapManager->selectedMap->color_camBackground;
}

void InhaleManager::FinishedInhaling() {
    // The charge is taken before the event, so listeners run with the batteries already
    // discharged.
    Discharge(1);
    pw::UIEventBus::Send("FinishedInhaling");
}

void InhaleManager::QuitThisProcess() { gameObject().SetActive(false); }

void InhaleManager::OnDisable() {
    // Asked before everything is stopped, so the answer cannot depend on what the stop clears. A
    // cough has paid in GameOver and leaves no such call pending, so it is not charged again.
    const bool releasePending = IsInvoking("FinishedInhaling");
    StopAllCoroutines();
    if (releasePending) Discharge(1);
}

pw::Task InhaleManager::Inhaling() {
    float acceleration = 1.0f;
    while (true) {
        // An empty tank ends the filling but not the stage: completed stays false, and the release
        // is still judged by the amount inhaled so far.
        if (!insertedTank || insertedTank->liquidAmount <= 0.0f) co_return;
        // The factor compounds by 3% each frame, to about 1.34 after 10 frames and 5.9 after 60,
        // and begins at 1 again with each new run of the coroutine.
        acceleration = acceleration * 1.03f;
        const float dt = pw::Time::DeltaTime();
        SetInhaledAmount(inhaledAmount_ + inhaleSpeed * dt * acceleration);
        // Inhaling 20 units takes 1 unit of liquid from the tank.
        insertedTank->liquidAmount += inhaleSpeed * dt * acceleration / -20.0f;
        ShowTankLiquid();
        co_await pw::NextFrame{};
    }
}

void InhaleManager::Discharge(int units) const { SelectedVape::Of(itemData.get(), kWho).DischargeBatteries(units); }

// Expects insertedTank to be set; Inhaling tests that at the top of each step before calling.
void InhaleManager::ShowTankLiquid() const {
    if (pw::Slider* picture = SpawnedTank.Get()) picture->SetValue(insertedTank->liquidAmount);
}

void InhaleManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(InhaleSlider);
    map.Remap(Script_Refill);
    map.Remap(OriginalTank);
    map.Remap(Pivot_TankPlace);
    map.Remap(VapeSmoke);
    map.Remap(CamAnim);
    map.Remap(Cam);
    map.Remap(GameOverWindow);
    map.Remap(Cloud_small);
    map.Remap(Cloud_medium);
    map.Remap(Cloud_big);
    map.Remap(Anim_Hand);
    map.Remap(CapacityMark);
    map.Remap(SpawnedTank);
}
