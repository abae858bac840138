/*
 * Resets the page by walking three independent lists and skipping unset references;
 * RemapReferences passes the same three through the clone map, so a list added to one belongs in
 * the other.
 */
#include "economy/Shopfront.h"

#include "guidance/UIBlink.h"
#include "platform/runtime/GameObject.h"

void Shopfront::DisableAll() {
    for (const auto& text : Open_Texts) {
        if (text) text->SetActive(false);
    }
    for (const auto& button : PrimaryButtons) {
        if (button) button->SetActive(true);
    }
    for (const auto& blink : BlinkScripts) {
        if (blink) blink->StopHighlight();
    }
}

void Shopfront::RemapReferences(const pw::CloneMap& map) {
    for (auto& text : Open_Texts) map.Remap(text);
    for (auto& button : PrimaryButtons) map.Remap(button);
    for (auto& blink : BlinkScripts) map.Remap(blink);
}
