/*
 * Saves a recipe as its key alone; restoring returns the entry of allRecipes under that key, or
 * null when there is none.
 */
#include "persistence/Saveable_Recipes_v1.h"

#include "rewards/Recipe.h"
#include "persistence/SaveRecordParts.h"
#include "rewards/Data_Collectibles.h"

Saveable_Recipes_v1 Saveable_Recipes_v1::From(const Recipe* original) {
    Saveable_Recipes_v1 record;
    if (original) record.key = original->key;
    return record;
}

std::shared_ptr<Recipe> Saveable_Recipes_v1::GenerateOriginal(const Data_Collectibles& collData) const {
    return SaveRecordParts::FindByKey(collData.allRecipes, key);
}
