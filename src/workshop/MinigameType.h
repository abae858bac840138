#pragma once

// The minigame the workshop is preparing.
enum class MinigameType { Coil = 0, Cotton = 1 };
