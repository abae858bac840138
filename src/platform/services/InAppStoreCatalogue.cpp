/*
 * Reads the store's product list from content and looks entries up by exact id, going through them
 * in file order.
 */
#include "platform/services/InAppStoreCatalogue.h"

#include "platform/runtime/ContentReader.h"

namespace pw {

PW_REGISTER_ASSET(InAppStoreCatalogue);

const InAppStoreCatalogue::Entry* InAppStoreCatalogue::Find(const std::string& id) const {
    for (const Entry& entry : products) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

void InAppStoreCatalogue::Read(const ContentReader& reader) {
    reader.ReadArray("products", [this](const ContentReader& product) {
        Entry entry;
        product.Read("id", entry.id);
        product.Read("title", entry.title);
        product.Read("price", entry.price);
        if (entry.id.empty()) product.Fail("id", "a store product needs an id");
        // Find sees the entries read so far, so this check has to come before the new entry is
        // appended, or each product would match itself.
        if (Find(entry.id)) product.Fail("id", "the store product '" + entry.id + "' is listed twice");
        products.push_back(std::move(entry));
    });
}

} // namespace pw
