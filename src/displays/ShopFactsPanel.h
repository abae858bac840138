#pragma once

#include "displays/ItemFactsPanel.h"

// The shop's panel: the facts only, no action buttons.
class ShopFactsPanel final : public pw::ComponentOf<ShopFactsPanel, ItemFactsPanel> {};
