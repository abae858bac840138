/*
 * Finds a sprite's pivot by the longest art path prefix that matches, and reads the prefix table
 * from content.
 */
#include "home/Data_SpritePivots.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Data_SpritePivots);

pw::Vector2 Data_SpritePivots::PivotOf(const pw::SpriteRef& sprite) const {
    const Entry* best = nullptr;
    for (const Entry& entry : pivots) {
        if (!sprite.path.starts_with(entry.prefix)) continue;
        // Only a strictly longer prefix replaces the best, so of two equal ones the earlier entry
        // stays.
        if (!best || entry.prefix.size() > best->prefix.size()) best = &entry;
    }
    return best ? best->pivot : defaultPivot;
}

void Data_SpritePivots::Read(const pw::ContentReader& reader) {
    reader.Read("defaultPivot", defaultPivot);
    // Cleared first, so a repeated read replaces the table instead of adding to it.
    pivots.clear();
    reader.ReadArray("pivots", [this](const pw::ContentReader& entry) {
        Entry& added = pivots.emplace_back();
        entry.Read("prefix", added.prefix);
        entry.Read("pivot", added.pivot);
    });
}
