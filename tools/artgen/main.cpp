// Renders the game's SVG art into sprite sheets: artgen <name>.art.json <output base without extension>
#include "ArtGen.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen <sheet>.art.json <output base>\n");
        return 2;
    }
    try {
        artgen::BuildSheet(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
