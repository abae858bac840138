/*
 * Passes the cloud save buttons on to the SaveManager and keeps a label showing its save name;
 * without a manager nothing happens.
 */
#include "home/UIView_CloudSaves.h"

#include "persistence/SaveManager.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/Text.h"

void UIView_CloudSaves::A_ChooseSavedGame() {
    if (saveManager) saveManager->ShowSavedGameUI();
}

void UIView_CloudSaves::A_SaveToCloud() {
    if (saveManager) saveManager->SaveDataToCloud();
}

void UIView_CloudSaves::A_LoadFromCloud() {
    if (!saveManager) return;
    pw::NativeDialogs::ShowAlert("Load from the Cloud?",
                                 "The game you have now is replaced by the cloud saved game \"" + saveManager->saveName + "\".",
                                 {"Cancel", "Load"}, [manager = saveManager](int answer) {
                                     // Only answer 1, the place of "Load" counted from 0, starts
                                     // the load. The lambda holds its own shared_ptr, so the
                                     // manager outlives this view until the dialog is answered.
                                     if (answer == 1) manager->LoadDataFromCloud();
                                 });
}

void UIView_CloudSaves::Update() {
    pw::Text* label = Text_SavedGame.Get();
    if (!label || !saveManager) return;
    const std::string shown = "Saved game: " + saveManager->saveName;
    // Update runs again and again, so the text is written only when the name differs.
    if (label->text != shown) label->text = shown;
}

void UIView_CloudSaves::RemapReferences(const pw::CloneMap& map) { map.Remap(Text_SavedGame); }
