// Writes the crafted saves of CraftedSaves.h into a folder, for the save inspector's tests and as
// a fuzz corpus:  puffworks_crafted_saves DIR

#include "persistence/CraftedSaves.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    // Wrong usage ends with 2 and a failed write with 1, so a calling script can tell them apart.
    if (argc != 2) {
        std::cerr << "usage: puffworks_crafted_saves DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Missing parent folders are created as well, and a folder that already exists is no error.
    std::filesystem::create_directories(dir);
    std::vector<crafted_saves::Crafted> saves = crafted_saves::Absurd();
    // The last field is the expected error and is empty for these saves, which load. The writer
    // uses just the name and the bytes: DeepNesting becomes DIR/DeepNesting.bin.
    saves.push_back({"CollidingIds", crafted_saves::CollidingIds(), ""});
    saves.push_back({"CollidingLibraryAndClassIds", crafted_saves::CollidingLibraryAndClassIds(), ""});
    saves.push_back({"DeepNesting", crafted_saves::DeepNesting(), ""});
    saves.push_back({"TrailingBytes", crafted_saves::TrailingBytes(), ""});
    for (const crafted_saves::Crafted& save : saves) {
        const std::filesystem::path path = dir / (std::string(save.name) + ".bin");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(save.bytes.data()), static_cast<std::streamsize>(save.bytes.size()));
        if (!out) {
            std::cerr << "puffworks_crafted_saves: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
