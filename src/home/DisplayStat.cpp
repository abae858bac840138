#include "home/DisplayStat.h"

#include <string>

#include "core/Data_PlayerInfo.h"
#include "modes/Data_Map_Explore.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/ui/Text.h"

void DisplayStat::DisplayCash() {
    if (data_player) Show(std::to_string(data_player->Money()));
}

void DisplayStat::DisplayPremiumCurrency() {
    if (data_player) Show(std::to_string(data_player->PremiumCoins()));
}

void DisplayStat::Display_MapHighscore() {
    if (data_map) Show(pw::NumberFormat::Fixed(data_map->highscore, 2));
}

void DisplayStat::Display_GameVersion() { Show("Game Version: " + pw::Application::Version()); }

void DisplayStat::Show(const std::string& value) {
    if (pw::Text* label = SpecDisplay.Get()) label->text = value;
}

void DisplayStat::RemapReferences(const pw::CloneMap& map) { map.Remap(SpecDisplay); }
