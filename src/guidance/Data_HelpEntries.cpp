/*
 * Loads the authored help entries. Read empties the list and then appends one entry per array
 * item, so a second load replaces the entries rather than adding to them.
 */
#include "guidance/Data_HelpEntries.h"

#include <array>
#include <string_view>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_HelpEntries);

namespace {
constexpr std::array<std::string_view, 10> kHelpTypeNames{"missing_mod",  "missing_tank", "missing_battery", "missing_coil",
                                                          "missing_cotton", "needToCharge", "visitShop", "coil_pressTwist",
                                                          "cotton_pressAdd", "vapeNotWorking"};
}

void Data_HelpEntries::Read(const pw::ContentReader& reader) {
    entries.clear();
    reader.ReadArray("entries", [this](const pw::ContentReader& item) {
        // Filled in place through a reference into the vector, so nothing may be appended to
        // entries until this item is done; growth could move the storage and leave the reference
        // dangling.
        UIView_HelpMe::Data_HelpMe& entry = entries.emplace_back();
        item.Read("name", entry.name);
        item.ReadEnum("type", entry.type, kHelpTypeNames);
        item.Read("text_title", entry.text_title);
        item.Read("text_info", entry.text_info);
        item.Read("sprite_1", entry.sprite_1);
        item.Read("sprite_2", entry.sprite_2);
        item.CheckAllKeysRead();
    });
}
