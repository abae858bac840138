/*
 * Keeps the loaded maps and the player's selection, both emptied on deserialising, and fills the
 * map list on the first Warmup after that.
 */
#include "modes/Data_MapDataManager.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_MapDataManager);

void Data_MapDataManager::OnAfterDeserialize() {
    // Every start of the game loads the maps anew and begins without a selection.
    allMaps.clear();
    warmedup = false;
    selectedMap = nullptr;
}

void Data_MapDataManager::OnEnable() { SetDontUnload(true); }

void Data_MapDataManager::Warmup() {
    if (warmedup) return;
    LoadResources_AllMaps();
    // Set only once the load has returned, so an exception there leaves the flag false and the
    // next Warmup tries again.
    warmedup = true;
    pw::Debug::Log("Warming Up Data_OtherDataManager");
}

void Data_MapDataManager::LoadResources_AllMaps() { allMaps = pw::Resources::LoadAll<Data_Map>("Maps"); }

void Data_MapDataManager::SetSelectedMap(std::shared_ptr<Data_Map> map) { selectedMap = std::move(map); }
