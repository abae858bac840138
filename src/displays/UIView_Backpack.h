#pragma once

#include "platform/runtime/Component.h"

// Marks the backpack view so screens can find it.
class UIView_Backpack final : public pw::ComponentOf<UIView_Backpack> {};
