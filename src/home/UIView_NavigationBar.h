#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Button;
}

// The bottom navigation: pages switch off their own tab while a flow runs; this hands them back.
class UIView_NavigationBar final : public pw::ComponentOf<UIView_NavigationBar> {
public:
    std::vector<pw::Ref<pw::Button>> navButtons;

    void Refresh_Buttons();

    void RemapReferences(const pw::CloneMap& map) override;
};
