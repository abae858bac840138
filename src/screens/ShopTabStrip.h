#pragma once

#include <vector>

#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
class Image;
class Text;
}

// The shop's tabs light up for the page on show: a purchase that runs short turns the shop to its
// coin packs by itself, so the strip follows the pages rather than the taps.
class ShopTabStrip final : public pw::ComponentOf<ShopTabStrip> {
public:
    struct Tab {
        pw::Ref<pw::Image> background;
        pw::Ref<pw::Text> label;
        // The page the tab shows; item tabs share the item list and tell themselves apart by kind.
        pw::Ref<pw::GameObject> page;
        ItemType kind = ItemType::not_specified;
    };

    std::vector<Tab> tabs;
    ItemType shownKind = ItemType::not_specified;

    void LateUpdate() override;

    void RemapReferences(const pw::CloneMap& map) override;
};
