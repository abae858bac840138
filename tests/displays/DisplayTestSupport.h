#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../core/CoreTestItems.h"
#include "core/Data_InventoryManager.h"
#include "displays/FactField_Text.h"
#include "displays/ItemFactsPanel.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

namespace displays_test {

// A store with every kind's inventory list, the standard slots and `vapes` empty vapes.
inline std::shared_ptr<Data_InventoryManager> Store(int vapes = 2) {
    auto store = std::make_shared<Data_InventoryManager>();
    for (std::size_t i = 0; i < ItemTypeNames.size(); ++i) {
        store->Template_itemTypes.push_back(static_cast<ItemType>(i));
        store->Template_itemTypes_strings.emplace_back(ItemTypeNames[i]);
    }
    store->Template_vapeSlots = core_test::StandardSlots();
    store->maxVapeCount = vapes;
    store->Prepare_InventoryItems();
    store->Prepare_Vapes();
    return store;
}

inline Data_Vape& Vape(Data_InventoryManager& store, int index = 0) { return *store.player_vapes.at(index); }

inline std::string TextOf(const pw::Ref<pw::Text>& label) { return label ? label->text : std::string("<none>"); }

// The text lines a panel shows, as "title|value", in field order.
inline std::vector<std::string> ShownLines(const ItemFactsPanel& panel) {
    std::vector<std::string> lines;
    for (const pw::Ref<FactField_Text>& field : panel.FactFields_Text) {
        if (field->InUse()) lines.push_back(TextOf(field->TitleTxt) + "|" + TextOf(field->ValueTxt));
    }
    return lines;
}

// The three performance fields' values, or "-" for a hidden one.
inline std::vector<std::string> ShownPerformance(const ItemFactsPanel& panel) {
    std::vector<std::string> values;
    for (const pw::Ref<FactField_Text>* field : {&panel.FactField_Perf_Speed, &panel.FactField_Perf_Amount, &panel.FactField_Perf_Disp}) {
        values.push_back((*field)->InUse() ? TextOf((*field)->ValueTxt) : "-");
    }
    return values;
}

// The runtime with a private preference store.
class DisplayTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        pw::FileArea::SetPersistentDataPath(dir.Path() + "/data");
        pw::PlayerPrefs::Load();
    }
    TempDir dir;
};

} // namespace displays_test
