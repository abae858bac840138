#pragma once

#include "home/VapeWarningType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Image;
}

// One warning of the vape status row; shown by activating its object.
class VapeWarningObj final : public pw::ComponentOf<VapeWarningObj> {
public:
    pw::Ref<pw::Image> image;
    VapeWarningType warningType = VapeWarningType::missing_mod;

    void RemapReferences(const pw::CloneMap& map) override;
};
