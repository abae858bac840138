// Gives the player of a data folder recipes by key, as a level-up reward would, and saves: the
// exploration's scripted play starts from a player who is collecting.
//   puffworks_give_recipes DATA_DIR KEY...

#include <iostream>
#include <string>

#include "rewards/Data_Collectibles.h"
#include "screens/Game.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: puffworks_give_recipes DATA_DIR KEY...\n";
        return 2;
    }
    Game game(GameOptions{argv[1], "", 1u});
    std::string error;
    if (!game.Boot(&error)) {
        std::cerr << "puffworks_give_recipes: " << error << "\n";
        return 1;
    }
    Data_Collectibles& collectibles = *game.Data().collectibles;
    for (int i = 2; i < argc; ++i) {
        const auto it = collectibles.allRecipes.find(argv[i]);
        if (it == collectibles.allRecipes.end()) {
            std::cerr << "puffworks_give_recipes: no recipe has the key '" << argv[i] << "'\n";
            return 1;
        }
        collectibles.AddRecipe(it->second);
    }
    game.Shutdown();
    return 0;
}
