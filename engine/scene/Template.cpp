/*
 * Keeps templates by key and makes copies of them. A copy is created held under its parent, filled
 * by the template's builder, optionally placed, and only then released, so its callbacks see a
 * finished object.
 */
#include "engine/scene/Template.h"

#include <map>
#include <stdexcept>

#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> registry;
    return registry;
}

}  // namespace

Template::Template(std::string key, Builder build) : key_(std::move(key)), build_(std::move(build)) {
    const size_t slash = key_.rfind('/');
    // The name is the part after the last slash: "fx/Spark" gives "Spark", and a key without a
    // slash is used whole.
    name_ = slash == std::string::npos ? key_ : key_.substr(slash + 1);
}

const Template& Template::Register(std::string key, Builder build) {
    auto& r = Registry();
    // The key is copied here because the next line moves it into the map.
    auto made = std::make_unique<Template>(key, std::move(build));
    auto [it, fresh] = r.try_emplace(std::move(key));
    if (!fresh) {
        // Re-registering replaces the description but keeps the address pools know it by.
        *it->second = std::move(*made);
    } else {
        it->second = std::move(made);
    }
    return *it->second;
}

const Template* Template::Find(std::string_view key) {
    auto& r = Registry();
    auto it = r.find(key);
    return it == r.end() ? nullptr : it->second.get();
}

const Template& Template::Get(std::string_view key) {
    if (const Template* t = Find(key)) return *t;
    throw std::out_of_range("no template registered as '" + std::string(key) + "'");
}

void Template::Reset() {
    // Frees every template, so references and pointers from Register, Get and Find must not be
    // used afterwards.
    Registry().clear();
}

namespace {

GameObject* Copy(const Template& t, GameObject* parent, const Vec3* position, float rotation) {
    GameObject& under = parent ? *parent : SceneRuntime::Get().CreationScene().Top();
    GameObject* made = SceneRuntime::MakeHeldChild(t.Name(), under);
    try {
        t.Build(*made);
    } catch (...) {
        // A builder that throws leaves no half-built copy under the parent.
        SceneRuntime::Get().Discard(made);
        throw;
    }
    if (position) {
        // World placement, applied after the build so it overrides what the builder set on the
        // root, and before the release so the first callbacks already see it.
        made->SetPosition(*position);
        made->SetRotation(rotation);
    }
    SceneRuntime::Release(made);
    return made;
}

}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent) {
    return Copy(t, parent, nullptr, 0);
}

GameObject* Instantiate(const Template& t, Vec3 position, float rotation, GameObject* parent) {
    return Copy(t, parent, &position, rotation);
}

}  // namespace engine
