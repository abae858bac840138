#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_Map_Explore;
class Data_PlayerInfo;

namespace pw {
class Text;
}

// A label that shows one player statistic; the screen decides which one and when. A label with a
// CountUp counts the money up to its new value.
class DisplayStat final : public pw::ComponentOf<DisplayStat> {
public:
    pw::Ref<pw::Text> SpecDisplay;
    std::shared_ptr<Data_PlayerInfo> data_player;
    std::shared_ptr<Data_Map_Explore> data_map;

    void DisplayCash();
    void DisplayPremiumCurrency();
    void Display_MapHighscore();
    void Display_GameVersion();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void ShowCount(long long value);
    void Show(const std::string& value);
};
