#include "screens/HomeScreen.h"

#include "core/BasicSceneManager.h"
#include "core/DontDestroy.h"
#include "core/ErrorManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/LoadDataManagerClass.h"
#include "modes/Data_MapDataManager.h"
#include "platform/runtime/GameObject.h"
#include "rewards/Data_Collectibles.h"
#include "screens/HomeShell.h"
#include "screens/HomeWarmup.h"
#include "time/TimeManager.h"

void HomeScreen::Build(pw::Scene&, const GameData& data, BasicSceneManager& sceneManager) {
    using pw::GameObject;

    // The persistent object outlives the first home screen; coming home again from a map must not
    // build a second one, whose error manager would only report itself as a duplicate.
    if (!DontDestroy::instance) {
        GameObject& persistent = GameObject::Create("Persistent");
        persistent.AddComponent<DontDestroy>();
        persistent.AddComponent<ErrorManager>();
    }
    GameObject::Create("TimeManager").AddComponent<TimeManager>();

    GameObject& manager = sceneManager.gameObject();
    manager.AddComponent<LoadDataManagerClass>([&](LoadDataManagerClass& c) {
        c.otherData = data.maps;
        c.collectiblesData = data.collectibles;
        c.playerData = data.player;
    });
    manager.AddComponent<HomeWarmup>([&](HomeWarmup& c) {
        c.itemData = data.inventory;
        c.skillData = data.skills;
    });

    HomeShell::Build(data, sceneManager);
}
