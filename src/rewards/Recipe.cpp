/*
 * Fills a recipe from its content entry, resolving the required collectibles from asset paths to
 * loaded objects; completed and claimed are run state and are not read.
 */
#include "rewards/Recipe.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(Recipe);

void Recipe::Read(const pw::ContentReader& reader) {
    reader.Read("name", name);
    reader.Read("key", key);
    if (reader.Has("needToCollect")) {
        std::vector<std::string> paths;
        reader.Read("needToCollect", paths);
        // Cleared so that a second read replaces the list instead of appending to it; without the
        // key the list stays untouched.
        needToCollect.clear();
        for (const std::string& path : paths) {
            try {
                needToCollect.push_back(pw::Resources::Load<Collectible>(path));
            } catch (const pw::ContentError& e) {
                // Reports a failed load under the field that named the path.
                reader.Fail("needToCollect", e.what());
            }
        }
    }
    reader.Read("reward_xp", reward_xp);
    reader.Read("reward_cash", reward_cash);
    reader.ReadAsset("reward_item", reward_item);
    reader.ReadAsset("reward_collectible", reward_collectible);
    reader.ReadAsset("reward_recipe", reward_recipe);
    reader.Read("reward_sprite", reward_sprite);
}
