// Draws the text icon atlas: the sheet behind the <sprite=N> tags and its index file.
#include "Icons.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

int main(int argc, char** argv) {
    using namespace iconatlas;
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconatlas <output folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);

    // Cells sit at their index in a four-wide grid, so the sheet reads in order when someone opens it.
    constexpr int kColumns = 4;
    // The highest index sets the height: 10 / 4 + 1 gives 3 rows, a sheet of 512 by 384 pixels.
    int rows = 0;
    for (const Icon& icon : AllIcons())
        rows = std::max(rows, icon.index / kColumns + 1);
    // The deleter frees the surface on every return below, the failing ones included.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(
        SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, rows * kCell, 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!sheet) {
        std::fprintf(stderr, "iconatlas: %s\n", SDL_GetError());
        return 1;
    }
    // Cells without an icon, such as index 4, stay fully transparent.
    SDL_FillRect(sheet.get(), nullptr, 0);

    std::ofstream index(out / "icons.json");
    index << "{\n  \"image\": \"icons.png\",\n  \"icons\": [\n";
    bool first = true;
    for (const Icon& icon : AllIcons()) {
        // Each icon gets a fresh canvas, so nothing carries over from the one before.
        Canvas canvas(kCell);
        icon.draw(canvas);
        const auto pixels = canvas.Pixels();
        // Index 6 falls in column 2 of row 1, so its cell starts at (256, 128).
        const int x0 = (icon.index % kColumns) * kCell, y0 = (icon.index / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y) {
            // The pitch is in bytes and may exceed the visible width, so rows are found by byte
            // offset; x0 is then added in whole pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(sheet->pixels) +
                                                         (y0 + y) * sheet->pitch);
            // Canvas::Pixels packs alpha in the top byte, then red, green and blue, just as
            // ARGB8888 does, so rows are copied without conversion.
            std::memcpy(row + x0, pixels.data() + std::size_t(y) * kCell, kCell * sizeof(std::uint32_t));
        }
        index << (first ? "" : ",\n") << "    {\"index\": " << icon.index << ", \"name\": \"" << icon.name
              << "\", \"x\": " << x0 << ", \"y\": " << y0 << ", \"w\": " << kCell << ", \"h\": " << kCell
              << "}";
        first = false;
    }
    index << "\n  ]\n}\n";
    // Stream errors stick, so this one test also catches a file that could not be opened.
    if (!index) {
        std::fprintf(stderr, "iconatlas: cannot write %s\n", (out / "icons.json").c_str());
        return 1;
    }
    if (IMG_SavePNG(sheet.get(), (out / "icons.png").c_str()) != 0) {
        std::fprintf(stderr, "iconatlas: %s\n", IMG_GetError());
        return 1;
    }
    return 0;
}
