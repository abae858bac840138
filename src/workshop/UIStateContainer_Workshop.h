#pragma once

#include "platform/runtime/DataAsset.h"
#include "workshop/UIState_Workshop.h"

// Names one workshop view, so a button can say which view it opens.
class UIStateContainer_Workshop final : public pw::DataAsset {
public:
    UIState_Workshop state = UIState_Workshop::nothing;

    void Read(const pw::ContentReader& reader) override;
};
