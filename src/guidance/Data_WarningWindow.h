#pragma once

#include <string>

#include "guidance/UIView_Warning.h"
#include "platform/runtime/DataAsset.h"

// The texts and buttons of one confirmation the warning view asks.
class Data_WarningWindow final : public pw::DataAsset {
public:
    UIView_Warning::WarningType warningType = UIView_Warning::WarningType::DeleteItem;
    std::string text_warning;
    std::string text_title;
    std::string text_cancel;
    std::string text_confirm;
    bool enable_confirmButton = false;
    bool enable_cancelButton = false;

    void Read(const pw::ContentReader& reader) override;
};
