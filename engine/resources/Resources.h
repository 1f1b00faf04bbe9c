#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Read-only access to the built asset folder by resource path ("Cfg/tbglobal", "ui/Main.xml").
class Resources {
public:
    // The folder assets are read from; by default <executable dir>/../assets.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);

    static std::filesystem::path PathOf(std::string_view resourcePath);
    static bool Exists(std::string_view resourcePath);
    // Throws std::runtime_error naming the path when the resource is missing or unreadable.
    static std::vector<std::uint8_t> ReadBytes(std::string_view resourcePath);
    static std::string ReadText(std::string_view resourcePath);
};

}  // namespace engine
