/*
 * Fills the help window from the entry of the asked-for type and runs one blink task for each of
 * its highlights. DisplayWindow first ends earlier blinks, then raises the entry's open event,
 * writes pictures and texts, and starts the tasks. Each task records its image's own colour in
 * blinks_, which EndBlink uses to put the colour back before it releases the buttons. A blink ends
 * either through the shared updateHighlights flag, read once a frame, or at once through
 * EndAllBlinks.
 */
#include "guidance/UIView_HelpMe.h"

#include <algorithm>

#include "guidance/ColorBlend.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

// Detaching first keeps a repeated activation from adding a second listener. A missing button
// leaves attached null and id 0.
void UIView_HelpMe::Highlight::Attach(const pw::Ref<pw::Button>& button, pw::Ref<pw::Button>& attached, std::uint64_t& id) {
    Detach(attached, id);
    pw::Button* b = button.Get();
    if (!b) return;
    // A weak pointer, so the button's listener does not keep the highlight alive.
    std::weak_ptr<Highlight> self = weak_from_this();
    id = b->onClick.AddListener([self] {
        if (auto h = self.lock()) h->HighlightPressed();
    });
    attached = button;
}

// Works from the remembered button, not the configured reference, so the listener is removed even
// if that reference has changed since.
void UIView_HelpMe::Highlight::Detach(pw::Ref<pw::Button>& attached, std::uint64_t& id) {
    if (pw::Button* b = attached.Get()) b->onClick.RemoveListener(id);
    attached = nullptr;
    id = 0;
}

void UIView_HelpMe::Highlight::ActivateHighlight() {
    Attach(ObjectButton, attachedButton_, buttonListener_);
    Attach(ObjectViewButton, attachedViewButton_, viewButtonListener_);
}

void UIView_HelpMe::Highlight::DisableHighlight() {
    Detach(attachedButton_, buttonListener_);
    Detach(attachedViewButton_, viewButtonListener_);
}

void UIView_HelpMe::Highlight::HighlightPressed() { HighlightPressedCallback.Invoke(); }

void UIView_HelpMe::DisplayWindow(HelpType type) {
    // Blinks of an earlier display would otherwise go on with this one, and the new ones would take
    // a mid-blink colour for the image's own.
    EndAllBlinks();
    if (pw::UIView* view = Window_HelpMe.Get()) view->Show(false);

    Data_HelpMe* entry = nullptr;
    for (Data_HelpMe& candidate : data_list) {
        // The search goes on after a match, so when two entries share a type the later one is
        // shown.
        if (candidate.type == type) entry = &candidate;
    }
    if (entry) entry->Activate();

    const auto showPicture = [](const pw::Ref<pw::Image>& ref, const pw::SpriteRef* sprite) {
        pw::Image* image = ref.Get();
        if (!image) return;
        const bool shown = sprite && sprite->IsSet();
        if (shown) image->sprite = *sprite;
        image->gameObject().SetActive(shown);
    };
    showPicture(Image_1, entry ? &entry->sprite_1 : nullptr);
    showPicture(Image_2, entry ? &entry->sprite_2 : nullptr);
    if (pw::Text* title = Text_Title.Get()) title->text = entry ? entry->text_title : "";
    if (pw::Text* info = Text_Info.Get()) info->text = entry ? entry->text_info : "";

    if (!entry) return;
    const std::vector<std::shared_ptr<Highlight>> highlights = entry->Highlights;
    for (const std::shared_ptr<Highlight>& highlight : highlights) {
        if (!highlight) continue;
        // The task adds its own record to blinks_ before its first wait, but cannot know its
        // handle; the handle is filled in here so that EndAllBlinks can stop the task.
        const pw::TaskHandle task = StartCoroutine(HighlightUpdate(highlight));
        for (Blink& blink : blinks_) {
            if (blink.highlight == highlight) blink.task = task;
        }
    }
}

// The index is not checked; one that matches no entry empties both labels and hides both pictures.
void UIView_HelpMe::DisplayWindow(int typeIndex) { DisplayWindow(static_cast<HelpType>(typeIndex)); }

void UIView_HelpMe::CloseWindow() {
    // Only lowers the flag; each task sees it when it next resumes and then restores its own
    // image.
    updateHighlights = false;
    if (pw::UIView* view = Window_HelpMe.Get()) view->Hide();
}

void UIView_HelpMe::A_OpenUIViewIfNotCurrrentlyOpened(pw::UIView& view, const std::string& gameEvent) {
    if (!view.IsVisible()) pw::UIEventBus::Send(gameEvent);
}

pw::Task UIView_HelpMe::HighlightUpdate(std::shared_ptr<Highlight> highlight) {
    highlight->ActivateHighlight();
    updateHighlights = true;
    pw::Image* image = highlight->Object.Get();
    const pw::Color start = image ? image->color : pw::Color{};
    const pw::Color peak = highlight->Color;
    const float speed = highlight->Speed;
    blinks_.push_back(Blink{highlight, start, {}});

    float t = 0.0f;
    bool rising = true;
    while (updateHighlights) {
        // t is the share of the way to the peak. At speed 2 and a frame time of 0.25 it moves by
        // 0.5, going 0.5, 1 and then back down. It may pass an end by part of a step, so the share
        // used for the colour is clamped.
        t += (rising ? 1.0f : -1.0f) * pw::Time::DeltaTime() * speed;
        if (pw::Image* target = highlight->Object.Get()) target->color = ColorBlend::Lerp(start, peak, std::clamp(t, 0.0f, 1.0f));
        if (rising && t >= 1.0f) rising = false;
        else if (!rising && t <= 0.0f) rising = true;
        co_await pw::NextFrame{};
    }
    EndBlink(*highlight);
}

void UIView_HelpMe::EndBlink(const Highlight& highlight) {
    const auto it = std::find_if(blinks_.begin(), blinks_.end(), [&](const Blink& b) { return b.highlight.get() == &highlight; });
    if (it == blinks_.end()) return;
    // Copied and erased before the clean-up, so ending the same blink again finds no record and
    // does nothing.
    const Blink blink = *it;
    blinks_.erase(it);
    if (pw::Image* image = blink.highlight->Object.Get()) image->color = blink.startColor;
    blink.highlight->DisableHighlight();
}

void UIView_HelpMe::EndAllBlinks() {
    while (!blinks_.empty()) {
        // The handle is copied because EndBlink erases the record that holds it.
        pw::TaskHandle task = blinks_.back().task;
        EndBlink(*blinks_.back().highlight);
        task.Stop();
    }
}

void UIView_HelpMe::Start() {
    // Backing out of the help is closing it, so its highlights stop blinking and let go of their
    // buttons.
    if (pw::UIView* view = Window_HelpMe.Get()) {
        view->onBackAction.AddListener([self = pw::Ref<UIView_HelpMe>(this)] {
            if (UIView_HelpMe* help = self.Get()) help->CloseWindow();
        });
    }
}

void UIView_HelpMe::OnDisable() {
    // Hiding this object ends the blink tasks; their images must not stay caught mid-blink.
    EndAllBlinks();
}

void UIView_HelpMe::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Window_HelpMe);
    map.Remap(Text_Title);
    map.Remap(Text_Info);
    map.Remap(Image_1);
    map.Remap(Image_2);
}
