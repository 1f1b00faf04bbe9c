/*
 * Maps resource paths to files under one process-wide root and reads them whole. Lookups and reads
 * go through PathOf, so its check on the path applies to them all.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

std::filesystem::path DefaultRoot() {
    // SDL hands over the string, so it must be released with SDL_free.
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    std::filesystem::path dir = base ? std::filesystem::path(base.get()) : std::filesystem::current_path();
    return (dir / ".." / "assets").lexically_normal();
}

// The default is worked out on first use, which SetRoot then overwrites.
std::filesystem::path& RootStorage() {
    static std::filesystem::path root = DefaultRoot();
    return root;
}

}  // namespace

const std::filesystem::path& Resources::Root() { return RootStorage(); }

void Resources::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

std::filesystem::path Resources::PathOf(std::string_view resourcePath) {
    std::filesystem::path rel(resourcePath);
    // Normalising first exposes hidden climbs: "ui/../../x" becomes "../x" and is refused, while
    // "ui/../Cfg/a" stays inside.
    if (rel.is_absolute() || rel.lexically_normal().string().starts_with("..")) {
        throw std::runtime_error("resource path leaves the asset folder: " + std::string(resourcePath));
    }
    return Root() / rel;
}

bool Resources::Exists(std::string_view resourcePath) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false; a refused path still throws from
    // PathOf.
    return std::filesystem::is_regular_file(PathOf(resourcePath), ec);
}

std::vector<std::uint8_t> Resources::ReadBytes(std::string_view resourcePath) {
    const auto path = PathOf(resourcePath);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing resource: " + std::string(resourcePath) + " (" + path.string() + ")");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end doesn't set badbit, so an empty file gives an empty vector.
    if (in.bad()) throw std::runtime_error("cannot read resource: " + std::string(resourcePath));
    return bytes;
}

std::string Resources::ReadText(std::string_view resourcePath) {
    auto bytes = ReadBytes(resourcePath);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace engine
