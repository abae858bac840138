#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ItemType.h"
#include "platform/runtime/DataAsset.h"
#include "platform/runtime/SpriteRef.h"

// Anything the player can buy, own or build into a vape. Catalogue items are the authored assets;
// owned items are Clone()s of them that carry all the state play changes, so two copies of one
// catalogue item never share a charge, a fill level or a coil quality.
class Item : public pw::DataAsset {
public:
    // One kind of vape slot that the item opens while it sits in a vape.
    struct AdditionalSlot {
        ItemType itemType = ItemType::not_specified;
        int supportedSlotCount = 0;
        friend bool operator==(const AdditionalSlot&, const AdditionalSlot&) = default;
    };

    pw::SpriteRef icon;
    std::string name;
    // 1-based position in the kind's catalogue list; with the kind, the item's identity in saves.
    int index = 0;
    int price = 0;
    // When above 0 the item is sold for premium coins and `price` is not used.
    int price_premium = 0;
    ItemType type = ItemType::not_specified;
    bool inserted = false;
    std::vector<AdditionalSlot> AdditionalSlots;
    bool invisibleInShop = false;
    int lvlUnlock = 0;
    // Percent off in the shop; written only by the discount draw.
    int discount = 0;

    ~Item() override = default;

    // A deep, independent copy of the concrete kind.
    virtual std::shared_ptr<Item> Clone() const = 0;

    void Read(const pw::ContentReader& reader) override;

protected:
    // `kind` is the only `type` an asset of the concrete class may have; not_specified allows any.
    explicit Item(ItemType kind) : type(kind), kind_(kind) {}
    Item(const Item&) = default;

private:
    ItemType kind_;
};
