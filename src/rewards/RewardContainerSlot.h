#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Image;
class Text;
}
class RewardContainer_Base;

// Shows one spin entry: its picture and its text.
class RewardContainerSlot final : public pw::ComponentOf<RewardContainerSlot> {
public:
    std::shared_ptr<RewardContainer_Base> reward;
    pw::Ref<pw::Image> icon;
    pw::Ref<pw::Text> value;

    void Asign(std::shared_ptr<RewardContainer_Base> entry);
    // Nothing while no entry is set.
    void Display();

    void RemapReferences(const pw::CloneMap& map) override;
};
