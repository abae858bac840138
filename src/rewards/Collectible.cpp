/*
 * Fills a collectible from its content entry; the collected flag is not read, because it is run
 * state and not authored data.
 */
#include "rewards/Collectible.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Collectible);

void Collectible::Read(const pw::ContentReader& reader) {
    reader.Read("icon", icon);
    reader.Read("name", name);
    reader.Read("key", key);
    reader.Read("reward_xp", reward_xp);
    reader.Read("dropChance", dropChance);
}
