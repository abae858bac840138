/*
 * Declares a confirm window that shows one warning at a time and raises separate events for
 * cancelling and confirming a deletion.
 */
#pragma once

#include <memory>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Text;
}

class Data_WarningWindow;

// Asks the player to confirm a risky action, with the texts and buttons of a warning asset.
class UIView_Warning final : public pw::ComponentOf<UIView_Warning> {
public:
    enum class WarningType { DeleteItem = 0, PickAnotherLiquid = 1 };

    WarningType warningType = WarningType::DeleteItem;
    // The warning last shown, kept alive by this pointer; it can also be set beforehand and shown
    // with DisplayWarning_Selected.
    std::shared_ptr<Data_WarningWindow> selected_warningData;
    pw::Ref<pw::GameObject> Button_Confirm;
    pw::Ref<pw::GameObject> Button_Cancel;
    pw::Ref<pw::Text> Text_Title;
    pw::Ref<pw::Text> Text_Warning;
    pw::Ref<pw::Text> Text_CancelButton;
    pw::Ref<pw::Text> Text_ConfirmButton;
    // Raised only while the selected warning is of the DeleteItem kind.
    pw::CallbackList<> event_cancel_DeleteItem;
    pw::CallbackList<> events_confirm_DeleteItem;

    void DisplayWarning(const std::shared_ptr<Data_WarningWindow>& data);
    void DisplayWarning_Selected();
    void A_Cancel();
    void A_Confirm();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    bool SelectedIsDeleteItem() const;
};
