/*
 * Loads a single confirmation from content: which warning it is, its four texts and which of its
 * two buttons are enabled.
 */
#include "guidance/Data_WarningWindow.h"

#include <array>
#include <string_view>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_WarningWindow);

namespace {
// The authored warningType is looked up among these names, so a new warning type needs its name
// here as well.
constexpr std::array<std::string_view, 2> kWarningTypeNames{"DeleteItem", "PickAnotherLiquid"};
}

void Data_WarningWindow::Read(const pw::ContentReader& reader) {
    reader.ReadEnum("warningType", warningType, kWarningTypeNames);
    reader.Read("text_warning", text_warning);
    reader.Read("text_title", text_title);
    reader.Read("text_cancel", text_cancel);
    reader.Read("text_confirm", text_confirm);
    reader.Read("enable_confirmButton", enable_confirmButton);
    reader.Read("enable_cancelButton", enable_cancelButton);
}
