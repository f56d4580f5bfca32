/*
 * Keeps two process-wide stores, the registered templates and the assets folder, and serves
 * objects and text from them. A template must be registered before it can be looked up;
 * instantiate() then builds its tree, poses it while it is still outside the world, and spawns it.
 * The assets folder is settled on first use and remembered, and every text path is resolved
 * against it.
 */
#include "platform/engine/Resources.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/engine/SceneObject.h"

#include <cstdlib>
#include <map>

namespace platform {

namespace fs = std::filesystem;

namespace {
// Being local to the function, the map exists whenever it is first asked for, even during static
// initialisation. The transparent comparison lets a string_view be looked up without making a
// string.
std::map<std::string, Template, std::less<>>& templates() {
    static std::map<std::string, Template, std::less<>> t;
    return t;
}

fs::path& assetsDirStorage() {
    static fs::path dir;
    return dir;
}

fs::path searchAssetsDir() {
    // The environment value wins and is taken as it is, with no check that the folder exists.
    if (const char* env = std::getenv("NIGHTGUARD_ASSETS"); env && *env)
        return env;
    // Relative to the program first: an installed copy (bin/ beside share/nightguard/), then a
    // build tree (assets/ beside the program, or one folder up); the source tree last.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path bin = exe.parent_path();
        // A candidate counts only if it holds a Files folder. A program at /opt/x/bin/game tries
        // /opt/x/share/nightguard, /opt/x/bin/assets, then /opt/x/assets.
        for (const fs::path& candidate :
             {bin.parent_path() / "share" / "nightguard", bin / "assets", bin.parent_path() / "assets"})
            if (fs::is_directory(candidate / "Files", ec))
                return candidate;
    }
    return NIGHTGUARD_SOURCE_ASSETS;
}

fs::path findAssetsDir() {
    fs::path dir = searchAssetsDir();
    log::info("assets from {}", dir.string());
    return dir;
}
} // namespace

std::unique_ptr<SceneObject> Template::build() const {
    std::unique_ptr<SceneObject> object = m_builder();
    if (object)
        object->runBuilt();
    return object;
}

void Resources::registerTemplate(std::string path, Template::Builder builder) {
    auto& t = templates();
    // emplace() would keep an existing entry, so the old one goes first. This ends pointers
    // loadTemplate() gave out for this path; those to other templates stay valid.
    t.erase(path);
    t.emplace(path, Template(path, std::move(builder)));
}

const Template* Resources::loadTemplate(std::string_view path) {
    auto& t = templates();
    const auto it = t.find(path);
    if (it == t.end()) {
        log::error("no object template \"{}\"", path);
        return nullptr;
    }
    return &it->second;
}

bool Resources::hasTemplate(std::string_view path) {
    return templates().contains(path);
}

SceneObject* Resources::instantiate(const Template& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    std::unique_ptr<SceneObject> object = tmpl.build();
    if (!object) {
        log::error("object template \"{}\" built nothing", tmpl.path());
        return nullptr;
    }
    // Place it before it joins the world, so awake and onEnable see the final pose. Without a
    // parent yet, the "world" pose written here is the local pose under `parent`.
    if (parent) {
        const Transform& pt = parent->transform();
        // With an unrotated, unscaled parent at x = 10, a wanted world x of 12 is stored as local
        // 2.
        object->transform().setWorldPoseSilently(pt.inverseTransformPoint(position),
                                                 pt.rotation().inverse() * rotation);
    } else {
        object->transform().setWorldPoseSilently(position, rotation);
    }
    SceneObject& placed = SceneObject::spawn(std::move(object), parent);
    placed.transform().setLocalPosition(placed.transform().localPosition()); // a body follows
    return &placed;
}

void Resources::setAssetsDir(const fs::path& dir) {
    assetsDirStorage() = dir;
}

const fs::path& Resources::assetsDir() {
    auto& dir = assetsDirStorage();
    // Empty means not settled yet, so a folder given to setAssetsDir() beforehand skips the
    // search.
    if (dir.empty())
        dir = findAssetsDir();
    return dir;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    const fs::path file = assetsDir() / (std::string(path) + ".json");
    if (!Storage::exists(file)) {
        log::error("missing resource \"{}\" ({})", path, file.string());
        return std::nullopt;
    }
    return Storage::readText(file);
}

} // namespace platform
