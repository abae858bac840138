/*
 * Holds a recipe as nothing but its key; the object comes from the Data_Collectibles given on
 * restoring.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

class Recipe;
class Data_Collectibles;

class Saveable_Recipes_v1 final {
public:
    static Saveable_Recipes_v1 From(const Recipe* original);

    std::shared_ptr<Recipe> GenerateOriginal(const Data_Collectibles& collData) const;

    std::optional<std::string> key;

    bool operator==(const Saveable_Recipes_v1&) const = default;
};
