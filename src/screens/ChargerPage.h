#pragma once

#include "screens/GameData.h"

class C_UIWindow;
class Charger;
class UIView_Charger;

namespace pw {
class Transform;
}

// The charger page: the selected vape's batteries with their countdowns, the charge bar, the time
// left and the charge button. The charger itself goes under `host`, which stays active while the
// page is hidden, so a charge that ends meanwhile fills the batteries and the home screen shows it.
class ChargerPage final {
public:
    struct Built {
        Charger* charger = nullptr;
        UIView_Charger* batteries = nullptr;
    };

    static Built Build(pw::Transform& page, pw::Transform& host, const GameData& data, C_UIWindow& window);
};
