#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
class Text;
}
class CameraScript;
class Data_MapProgressInfo;

// The furthest the cloud has come on this run: a line drawn there, the distance in one decimal, and
// the run's progress record kept up to date. It never goes back, however the cloud drifts.
class DistanceCounter final : public pw::ComponentOf<DistanceCounter> {
public:
    pw::Ref<pw::GameObject> DistanceLine;
    pw::Ref<CameraScript> Script_Camera;
    std::shared_ptr<Data_MapProgressInfo> Data_MapProgress;
    pw::Ref<pw::GameObject> Camera;
    float furthestPos = 0.0f;
    float lineOffsetX = 0.0f;
    pw::Ref<pw::Text> Text_Distance;

    void Update() override;
    void ResetPos();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void Show();
};
