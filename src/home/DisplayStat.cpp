/*
 * Writes one statistic into a text label, either directly or through the label's CountUp. The two
 * currency methods go through ShowCount, which hands the number to a CountUp when the label has
 * one; the others write their text at once. A method whose data or label is missing changes
 * nothing.
 */
#include "home/DisplayStat.h"

#include <string>

#include "core/Data_PlayerInfo.h"
#include "modes/Data_Map_Explore.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/ui/CountUp.h"
#include "platform/ui/Text.h"

void DisplayStat::DisplayCash() {
    if (data_player) ShowCount(data_player->Money());
}

void DisplayStat::DisplayPremiumCurrency() {
    if (data_player) ShowCount(data_player->PremiumCoins());
}

void DisplayStat::Display_MapHighscore() {
    if (data_map) Show(pw::NumberFormat::Fixed(data_map->highscore, 2));
}

void DisplayStat::Display_GameVersion() { Show("Game Version: " + pw::Application::Version()); }

void DisplayStat::ShowCount(long long value) {
    pw::Text* label = SpecDisplay.Get();
    pw::CountUp* count = label ? label->gameObject().GetComponent<pw::CountUp>() : nullptr;
    if (!count) {
        Show(std::to_string(value));
        return;
    }
    // Read before SetTarget replaces it, so that the coin sound is kept for a rise: going from 100
    // to 150 can play it, from 150 to 100 cannot.
    const double before = count->Target();
    if (count->SetTarget(static_cast<double>(value)) && value > before) pw::AudioMixer::Instance().Play("coins", 0.8f);
}

void DisplayStat::Show(const std::string& value) {
    if (pw::Text* label = SpecDisplay.Get()) label->text = value;
}

void DisplayStat::RemapReferences(const pw::CloneMap& map) { map.Remap(SpecDisplay); }
