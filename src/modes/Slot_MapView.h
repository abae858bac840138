#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_Map;
class Data_MapDataManager;

namespace pw {
class Button;
class GameObject;
class Image;
class Text;
}

// One entry of the map list: the map's icon and title, its lock state, and the button that starts
// it.
class Slot_MapView final : public pw::ComponentOf<Slot_MapView> {
public:
    std::shared_ptr<Data_MapDataManager> data_maps;
    std::shared_ptr<Data_Map> asigned_map;
    pw::Ref<pw::Text> titleTxt;
    pw::Ref<pw::Image> image;
    pw::Ref<pw::GameObject> locked;
    pw::Ref<pw::Button> button;
    // Locked maps are drawn dark, with the level that unlocks them instead of their title.
    bool darken = false;

    void Start() override;

    void DisplaAsigned();
    void Asign(std::shared_ptr<Data_Map> map);
    // A slot without a map keeps the look it was built with.
    void Display(const std::shared_ptr<Data_Map>& map);
    // Stores the choice and loads the map's screen.
    void Select();

    void RemapReferences(const pw::CloneMap& map) override;
};
