/*
 * Holds a collectible as nothing but its key; the object itself comes from the Data_Collectibles
 * given on restoring.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

class Collectible;
class Data_Collectibles;

class Saveable_Collectibles_v1 final {
public:
    static Saveable_Collectibles_v1 From(const Collectible* original);

    std::shared_ptr<Collectible> GenerateOriginal(const Data_Collectibles& collData) const;

    std::optional<std::string> key;

    bool operator==(const Saveable_Collectibles_v1&) const = default;
};
