#pragma once

#include <vector>

#include "guidance/UIView_HelpMe.h"
#include "platform/runtime/DataAsset.h"

// The help window's entries as authored: for each help type its title, text and pictures. The
// screens add the highlights, which point at their own controls.
class Data_HelpEntries final : public pw::DataAsset {
public:
    std::vector<UIView_HelpMe::Data_HelpMe> entries;

    void Read(const pw::ContentReader& reader) override;
};
