/*
 * Owns a scene's root objects in order and keeps each root's scene pointer in step with that
 * ownership, bringing new roots into the world at once only while the scene is live.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace platform {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::addRoot(std::unique_ptr<SceneObject> object) {
    SceneObject& o = *object;
    o.m_parent = nullptr;
    o.m_scene = this;
    m_roots.push_back(std::move(object));
    // The object is already listed here, so hooks run by joining can find it among the roots.
    if (m_live)
        o.joinWorld(this);
    return o;
}

SceneObject& Scene::createRoot(std::string name) {
    return addRoot(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : m_roots)
        if (r->name == name)
            return r.get();
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject* object) {
    auto it =
        std::find_if(m_roots.begin(), m_roots.end(), [object](const auto& p) { return p.get() == object; });
    if (it == m_roots.end())
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_roots.erase(it);
    // Only the link is cleared; the in-world flag stays, for setParent() to compare with the
    // destination.
    owned->m_scene = nullptr;
    return owned;
}

} // namespace platform
