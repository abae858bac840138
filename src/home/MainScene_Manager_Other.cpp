/*
 * Sends the UI event that opens the map selection when the selected vape works, and otherwise
 * shows the help for a vape that does not; a missing store or selection counts as not working.
 */
#include "home/MainScene_Manager_Other.h"

#include "core/Data_InventoryManager.h"
#include "guidance/UIView_HelpMe.h"
#include "home/SelectedVape.h"
#include "platform/runtime/UIEventBus.h"

void MainScene_Manager_Other::A_OpenEvents() {
    const Data_Vape* vape = inventoryData ? SelectedVape(*inventoryData) : nullptr;
    if (vape && vape->GetWorkingStatus()) {
        pw::UIEventBus::Send("Open_MapSelection");
        return;
    }
    if (UIView_HelpMe* help = window_helpMe.Get()) help->DisplayWindow(UIView_HelpMe::HelpType::vapeNotWorking);
}

void MainScene_Manager_Other::RemapReferences(const pw::CloneMap& map) { map.Remap(window_helpMe); }
