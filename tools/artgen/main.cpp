// Renders the game's SVG art into sprite sheets:
//   artgen <name>.art.json <output base without extension> [<depfile>]
// The depfile names every file the sheet was drawn from, so the build redraws it when one of them changes.
#include "ArtGen.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: artgen <sheet>.art.json <output base> [<depfile>]\n");
        return 2;
    }
    try {
        const auto sheet = artgen::BuildSheet(argv[1], argv[2]);
        if (argc == 4) {
            std::ofstream dep(argv[3]);
            dep << argv[2] << ".png:";
            for (const auto& in : sheet.inputs)
                dep << ' ' << in.string();
            dep << '\n';
            if (!dep) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
