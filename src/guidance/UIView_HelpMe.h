/*
 * Declares the help window's data and blink state. The entries in data_list hold the wording,
 * pictures and highlights for each problem, and the view copies the chosen one into its widgets.
 * Highlights are shared pointers because an entry, a running task and its blink record hold the
 * same one at the same time.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"
#include "platform/runtime/Task.h"

namespace pw {
class Button;
class Image;
class Text;
class UIView;
}

// Explains one problem to the player: a title, a text, up to two pictures, and blinking highlights
// on the controls to press next.
class UIView_HelpMe final : public pw::ComponentOf<UIView_HelpMe> {
public:
    // DisplayWindow(int) casts straight to these numbers, so changing a value changes what a
    // caller's index shows.
    enum class HelpType {
        missing_mod = 0,
        missing_tank = 1,
        missing_battery = 2,
        missing_coil = 3,
        missing_cotton = 4,
        needToCharge = 5,
        visitShop = 6,
        coil_pressTwist = 7,
        cotton_pressAdd = 8,
        vapeNotWorking = 9,
    };

    struct Data_HelpMe {
        // One control to point at: its image blinks, and pressing its buttons answers the help.
        struct Highlight : std::enable_shared_from_this<Highlight> {
            pw::Ref<pw::Image> Object;
            pw::Color Color;
            // Fades per unit of time: at 2, the way from the image's own colour to the peak takes
            // 0.5.
            float Speed = 1.0f;
            pw::Ref<pw::Button> ObjectButton;
            pw::Ref<pw::Button> ObjectViewButton;
            // Raised by a press of either button while the highlight is active.
            pw::CallbackList<> HighlightPressedCallback;

            void ActivateHighlight();
            void DisableHighlight();
            void HighlightPressed();

        private:
            void Attach(const pw::Ref<pw::Button>& button, pw::Ref<pw::Button>& attached, std::uint64_t& id);
            static void Detach(pw::Ref<pw::Button>& attached, std::uint64_t& id);

            // The buttons really listened to, kept apart from the public references so that Detach
            // finds the right ones.
            pw::Ref<pw::Button> attachedButton_;
            pw::Ref<pw::Button> attachedViewButton_;
            // Listener ids, meaningful only while the matching attached button is set; 0 after a
            // detach.
            std::uint64_t buttonListener_ = 0;
            std::uint64_t viewButtonListener_ = 0;
        };

        std::string name;
        HelpType type = HelpType::missing_mod;
        std::string text_title;
        std::string text_info;
        pw::SpriteRef sprite_1;
        pw::SpriteRef sprite_2;
        pw::CallbackList<> events_open;
        std::vector<std::shared_ptr<Highlight>> Highlights;

        void Activate() { events_open.Invoke(); }
    };
    using Highlight = Data_HelpMe::Highlight;

    pw::Ref<pw::UIView> Window_HelpMe;
    pw::Ref<pw::Text> Text_Title;
    pw::Ref<pw::Text> Text_Info;
    pw::Ref<pw::Image> Image_1;
    pw::Ref<pw::Image> Image_2;
    std::vector<Data_HelpMe> data_list;
    // One flag for all blinks: a task raises it on starting and loops while it stays up.
    bool updateHighlights = false;

    void DisplayWindow(HelpType type);
    void DisplayWindow(int typeIndex);
    void CloseWindow();
    void A_OpenUIViewIfNotCurrrentlyOpened(pw::UIView& view, const std::string& gameEvent);
    pw::Task HighlightUpdate(std::shared_ptr<Highlight> highlight);

    void Start() override;
    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    struct Blink {
        std::shared_ptr<Highlight> highlight;
        // The image's colour before the blink, read once as the task starts.
        pw::Color startColor;
        // Empty until DisplayWindow fills it in after StartCoroutine returns.
        pw::TaskHandle task;
    };

    // Restores the image and releases the buttons of one highlight; does nothing when it has no
    // record in blinks_.
    void EndBlink(const Highlight& highlight);
    // Ends every running blink at once, each image back at its own colour.
    void EndAllBlinks();

    std::vector<Blink> blinks_;
};
