#include "modes/BackgroundObject.h"

bool BackgroundObject::interactable = false;
