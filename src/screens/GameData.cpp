/*
 * Fills a GameData with the eight assets the screens share, each found by its path under the
 * content root, so that root must be set first, as Game::Boot does. The members are shared
 * pointers: copying the struct for a screen or a callback gives another handle to the same
 * objects.
 */
#include "screens/GameData.h"

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "platform/runtime/Resources.h"
#include "persistence/SaveManager.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"

GameData GameData::Load() {
    using pw::Resources;
    GameData data;
    data.inventory = Resources::Load<Data_InventoryManager>("Data/InventoryManager");
    data.player = Resources::Load<Data_PlayerInfo>("Data/PlayerInfo");
    data.time = Resources::Load<Data_Time>("Data/Time");
    data.skills = Resources::Load<Data_SkillManager>("Data/SkillManager");
    data.maps = Resources::Load<Data_MapDataManager>("Data/MapDataManager");
    data.progress = Resources::Load<Data_MapProgressInfo>("Data/MapProgressInfo");
    data.collectibles = Resources::Load<Data_Collectibles>("Data/Collectibles");
    data.saves = Resources::Load<SaveManager>("Data/SaveManager");
    return data;
}
