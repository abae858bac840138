/*
 * Raises the furthest x position frame by frame from the camera's furthest particle, then brings
 * line, text and progress record up to date through Show, which ResetPos uses as well.
 */
#include "modes/DistanceCounter.h"

#include "modes/Data_MapProgressInfo.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/ui/Text.h"
#include "vaping/CameraScript.h"

void DistanceCounter::Update() {
    // The maximum starts at 0, so a cloud left of the origin still shows 0.0. After 15.0, a
    // particle at 12.3 changes nothing.
    if (const CameraScript* camera = Script_Camera.Get(); camera && camera->FurthestParticle.position.x > furthestPos) {
        furthestPos = camera->FurthestParticle.position.x;
    }
    Show();
}

void DistanceCounter::ResetPos() {
    furthestPos = 0.0f;
    Show();
}

void DistanceCounter::Show() {
    if (pw::GameObject* line = DistanceLine.Get()) {
        pw::Transform& t = line->transform();
        t.SetPosition({furthestPos + lineOffsetX, t.position().y, 0.0f});
    }
    if (pw::Text* text = Text_Distance.Get()) text->text = pw::NumberFormat::Fixed(furthestPos, 1);
    if (Data_MapProgress) Data_MapProgress->distance = furthestPos;
}

void DistanceCounter::RemapReferences(const pw::CloneMap& map) {
    map.Remap(DistanceLine);
    map.Remap(Script_Camera);
    map.Remap(Camera);
    map.Remap(Text_Distance);
}
