#pragma once

#include "displays/InventoryDisplayBase.h"

// An item list of its own kind for screens that list items beside their vapes; it lists exactly as
// the base list does.
class InventoryDisplay_Vapes final : public pw::ComponentOf<InventoryDisplay_Vapes, InventoryDisplayBase> {};
