/*
 * Copies a spin entry's picture and text into whichever of its two widgets are set.
 */
#include "rewards/RewardContainerSlot.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardContainer_Base.h"

void RewardContainerSlot::Asign(std::shared_ptr<RewardContainer_Base> entry) {
    reward = std::move(entry);
    Display();
}

void RewardContainerSlot::Display() {
    // Without an entry the widgets keep what they showed before.
    if (!reward) return;
    if (pw::Image* image = icon.Get()) image->sprite = reward->icon;
    if (pw::Text* label = value.Get()) label->text = reward->valueTxt;
}

// Only the widget references are remapped; the entry itself is shared data and stays.
void RewardContainerSlot::RemapReferences(const pw::CloneMap& map) {
    map.Remap(icon);
    map.Remap(value);
}
