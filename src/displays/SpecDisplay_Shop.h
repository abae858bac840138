#pragma once

#include "displays/SpecDisplay_Base.h"

// The shop's panel: the facts only, no action buttons.
class SpecDisplay_Shop final : public pw::ComponentOf<SpecDisplay_Shop, SpecDisplay_Base> {};
