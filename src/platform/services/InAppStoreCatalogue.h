#pragma once

#include <string>
#include <vector>

#include "platform/runtime/DataAsset.h"

namespace pw {

// What the store front knows about the products it sells: the store's own title and the price text
// in the player's currency, as a store console would hold them.
class InAppStoreCatalogue final : public DataAsset {
public:
    struct Entry {
        std::string id;
        std::string title;
        std::string price;
    };

    std::vector<Entry> products;

    // The entry with exactly that id, or null.
    const Entry* Find(const std::string& id) const;
    void Read(const ContentReader& reader) override;
};

} // namespace pw
