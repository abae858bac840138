/*
 * Makes the home screen's grid of map entries and keeps each one's best result current. Build lays
 * out an empty list and hooks a listener to the page window's open event; the entries come later,
 * from that listener. It turns each usable map into a button with icon, labels, badge and slot
 * through BuildEntry, then redraws every slot and its best line. The shared Entries object ties
 * the two together: the caller and the listener hold the same one, and its emptiness tells the
 * listener that the list is still to be filled.
 */
#include "screens/MapSelectionPage.h"

#include <string>

#include "home/C_UIWindow.h"
#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Race.h"
#include "modes/Slot_MapView.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "screens/ItemListBuilder.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

// Serves both as the grid's cell size and as each entry's own size, and the offsets in BuildEntry
// are worked out against it: 470 wide less 156 on the left for the icon and 130 on the right for
// the badge leaves 184 for the text.
constexpr pw::Vector2 kEntrySize{470, 150};
// The label is created under this name and found again by it on each opening, so both places must
// use the same constant.
constexpr const char* kBestLabel = "Text_MapBest";

const char* KindName(Data_Map::MapType type) {
    switch (type) {
    case Data_Map::MapType::Fight: return "Duel";
    case Data_Map::MapType::Race: return "Race";
    case Data_Map::MapType::Explore: return "Explore";
    case Data_Map::MapType::Null: break;
    }
    return "";
}

// The kind, and for a race the length of the track and the time its full coins are paid for.
std::string KindLine(const Data_Map& map) {
    std::string line = KindName(map.mapType);
    // The suffix hangs on the object's class, not on mapType. A race map with a distance of 400
    // reads "Race · 400 m · target ", then its time in seconds.
    if (const auto* race = dynamic_cast<const Data_Map_Race*>(&map)) {
        line += " \u00b7 " + std::to_string(race->distance) + " m \u00b7 target " + pw::NumberFormat::Default(race->timeForBestReward) + " s";
    }
    return line;
}

// The player's best on a race or exploration map; nothing for a duel.
std::string BestLine(const Data_Map& map) {
    if (const auto* race = dynamic_cast<const Data_Map_Race*>(&map)) {
        // A highscore of zero stands for no finished run, so it gets the text instead of "Best
        // 0.00 s".
        return race->highscore > 0.0f ? "Best " + pw::NumberFormat::Fixed(race->highscore, 2) + " s" : "No best time yet";
    }
    if (const auto* explore = dynamic_cast<const Data_Map_Explore*>(&map)) {
        return explore->highscore > 0.0f ? "Best " + pw::NumberFormat::Fixed(explore->highscore, 1) + " m" : "No best distance yet";
    }
    return "";
}

// One map: its icon on the left, title and kind beside it, and a "Play" badge that the slot shows
// for playable maps.
Slot_MapView& BuildEntry(pw::Transform& content, const std::shared_ptr<Data_Map>& map, const GameData& data) {
    // The map is dereferenced unchecked here, so the caller must have ruled out null. The button's
    // own caption stays empty because separate labels carry the text.
    pw::Button& button = UIBuilder::CreateButton(content, "Slot_Map_" + map->key, "", Theme::PanelRaised, Theme::Text);
    GameObject& entry = button.gameObject();
    entry.GetComponent<Image>()->cornerRadius = Theme::PanelRadius;
    RectTransform::Of(entry).sizeDelta = kEntrySize;

    Image& iconBack = UIBuilder::CreatePanel(entry.transform(), "Image_IconBack", Theme::Track, Theme::PanelRadius - 6);
    // Neither icon image takes pointer hits, so a tap on the icon reaches the entry's button.
    iconBack.raycastTarget = false;
    RectTransform::Of(iconBack.gameObject()).Place({0, 0.5f}, {124, 124}, {14, 0});
    Image& icon = UIBuilder::CreatePanel(iconBack.transform(), "Image_MapIcon", {1, 1, 1, 1}, 0.0f);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Stretch(8, 8, 8, 8);

    Text& title = UIBuilder::CreateLabel(entry.transform(), "Text_MapTitle", map->mapTitle, Theme::TitleSize - 6, Theme::Text,
                                         pw::TextAlignment::Left);
    title.bold = true;
    title.autoSize = true;
    title.fontSizeMin = 16;
    // The three text rows stack within the height of 150: the title from 14 to 66, the kind from
    // 68 to 98, the best from 100 to 130. Moving one means moving its neighbours.
    RectTransform::Of(title.gameObject()).Stretch(156, 14, 130, 84);
    Text& kind = UIBuilder::CreateLabel(entry.transform(), "Text_MapKind", KindLine(*map), Theme::SmallSize,
                                        Theme::TextMuted, pw::TextAlignment::Left);
    kind.autoSize = true;
    kind.fontSizeMin = 14;
    RectTransform::Of(kind.gameObject()).Stretch(156, 68, 130, 52);
    Text& best = UIBuilder::CreateLabel(entry.transform(), kBestLabel, BestLine(*map), Theme::SmallSize, Theme::Gold,
                                        pw::TextAlignment::Left);
    best.autoSize = true;
    best.fontSizeMin = 14;
    RectTransform::Of(best.gameObject()).Stretch(156, 100, 130, 20);

    Image& play = UIBuilder::CreatePanel(entry.transform(), "Badge_Play", Theme::Accent, 22);
    play.raycastTarget = false;
    RectTransform::Of(play.gameObject()).Place({1, 0.5f}, {104, 48}, {-16, 0});
    Text& playText = UIBuilder::CreateLabel(play.transform(), "Text", "Play", Theme::BodySize, Theme::TextOnAccent);
    playText.bold = true;

    Slot_MapView& slot = entry.AddComponent<Slot_MapView>([&](Slot_MapView& s) {
        s.data_maps = data.maps;
        s.asigned_map = map;
        s.titleTxt = pw::Ref<Text>(&title);
        s.image = pw::Ref<Image>(&icon);
        // Despite the field's name, the object handed over is the "Play" badge.
        s.locked = pw::Ref<GameObject>(&play.gameObject());
        s.button = pw::Ref<pw::Button>(&button);
        s.darken = true;
    });
    // The click handler keeps a Ref and looks the slot up at each tap, so a tap does nothing once
    // the slot is gone.
    const pw::Ref<Slot_MapView> slotRef(&slot);
    button.onClick.AddListener([slotRef] {
        if (Slot_MapView* s = slotRef.Get()) s->Select();
    });
    return slot;
}

} // namespace

std::shared_ptr<MapSelectionPage::Entries> MapSelectionPage::Build(pw::Transform& parent, const GameData& data,
                                                                  C_UIWindow& pageWindow) {
    GameObject& root = UIBuilder::CreateNode(parent, "List_Maps");
    const ItemListBuilder::Parts list =
        ItemListBuilder::Build(root, ItemListBuilder::Flow::Grid, kEntrySize, "No maps to play yet");
    // Stays empty until the page first opens, so a caller must not expect slots right after Build
    // returns.
    auto entries = std::make_shared<Entries>();
    const pw::Ref<RectTransform> content(list.content);
    const pw::Ref<GameObject> empty(list.noItemsWarning);
    // The maps are loaded by the home screen's start-up, so the list is filled when the page first
    // opens; a map appears only when this build has the screen that plays it.
    pageWindow.Events_open.AddListener([entries, content, empty, data] {
        RectTransform* contentRect = content.Get();
        // Without map data nothing changes, not even the empty notice, and the next opening tries
        // again.
        if (!contentRect || !data.maps) return;
        // Runs until at least one entry exists. After that the list is not extended, while a list
        // that found no usable map is tried anew at each opening.
        if (entries->slots.empty()) {
            for (const auto& map : data.maps->allMaps) {
                if (!map || !pw::SceneManager::HasScene(map->sceneID)) continue;
                entries->slots.emplace_back(&BuildEntry(contentRect->transform(), map, data));
            }
        }
        // A run since the last opening may have set a new best.
        for (const pw::Ref<Slot_MapView>& slot : entries->slots) {
            Slot_MapView* s = slot.Get();
            if (!s) continue;
            s->DisplaAsigned();
            GameObject* best = s->gameObject().Find(kBestLabel);
            if (best && s->asigned_map) best->GetComponent<Text>()->text = BestLine(*s->asigned_map);
        }
        if (GameObject* e = empty.Get()) e->SetActive(entries->slots.empty());
    });
    return entries;
}
