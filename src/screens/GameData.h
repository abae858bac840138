#pragma once

#include <memory>

class Data_InventoryManager;
class Data_PlayerInfo;
class Data_Time;
class Data_SkillManager;
class Data_MapDataManager;
class Data_MapProgressInfo;
class Data_Collectibles;
class SaveManager;

// The shared data assets every screen references, by their content paths. Loading is cached, so
// each is one object for the whole run.
struct GameData {
    std::shared_ptr<Data_InventoryManager> inventory;
    std::shared_ptr<Data_PlayerInfo> player;
    std::shared_ptr<Data_Time> time;
    std::shared_ptr<Data_SkillManager> skills;
    std::shared_ptr<Data_MapDataManager> maps;
    std::shared_ptr<Data_MapProgressInfo> progress;
    std::shared_ptr<Data_Collectibles> collectibles;
    std::shared_ptr<SaveManager> saves;

    static GameData Load();
};
