/*
 * Copies a warning's texts and button switches into the window and answers its two buttons.
 * DisplayWarning remembers the data it shows, and A_Cancel and A_Confirm look at that data to
 * decide whether an event is raised. Only the delete-item kind raises one.
 */
#include "guidance/UIView_Warning.h"

#include "guidance/Data_WarningWindow.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace {

void SetLabel(const pw::Ref<pw::Text>& label, const std::string& text) {
    if (pw::Text* t = label.Get()) t->text = text;
}

void SetShown(const pw::Ref<pw::GameObject>& object, bool shown) {
    if (pw::GameObject* o = object.Get()) o->SetActive(shown);
}

} // namespace

void UIView_Warning::DisplayWarning(const std::shared_ptr<Data_WarningWindow>& data) {
    // Null changes nothing, so the warning shown before stays selected.
    if (!data) return;
    selected_warningData = data;
    SetLabel(Text_Title, data->text_title);
    SetLabel(Text_Warning, data->text_warning);
    SetLabel(Text_CancelButton, data->text_cancel);
    SetLabel(Text_ConfirmButton, data->text_confirm);
    SetShown(Button_Confirm, data->enable_confirmButton);
    SetShown(Button_Cancel, data->enable_cancelButton);
}

// Shows the remembered warning again, with any texts changed in it since; does nothing while none
// is selected.
void UIView_Warning::DisplayWarning_Selected() { DisplayWarning(selected_warningData); }

bool UIView_Warning::SelectedIsDeleteItem() const {
    return selected_warningData && selected_warningData->warningType == WarningType::DeleteItem;
}

void UIView_Warning::A_Cancel() {
    if (SelectedIsDeleteItem()) event_cancel_DeleteItem.Invoke();
}

void UIView_Warning::A_Confirm() {
    if (SelectedIsDeleteItem()) events_confirm_DeleteItem.Invoke();
}

void UIView_Warning::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Button_Confirm);
    map.Remap(Button_Cancel);
    map.Remap(Text_Title);
    map.Remap(Text_Warning);
    map.Remap(Text_CancelButton);
    map.Remap(Text_ConfirmButton);
}
