/*
 * Registers the asset type and reads its workshop view from content by name.
 */
#include "workshop/UIStateContainer_Workshop.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(UIStateContainer_Workshop);

void UIStateContainer_Workshop::Read(const pw::ContentReader& reader) { reader.ReadEnum("state", state, kUIStateWorkshopNames); }
