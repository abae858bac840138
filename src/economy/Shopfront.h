#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
}
class UIBlink;

// Puts the shop's front page back as it first appears: opened texts closed, the main buttons back,
// highlights still.
class Shopfront final : public pw::ComponentOf<Shopfront> {
public:
    std::vector<pw::Ref<pw::GameObject>> Open_Texts;
    std::vector<pw::Ref<pw::GameObject>> PrimaryButtons;
    std::vector<pw::Ref<UIBlink>> BlinkScripts;

    void DisableAll();

    void RemapReferences(const pw::CloneMap& map) override;
};
