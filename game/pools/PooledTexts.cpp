/*
 * Builds a fixed set of switched-off labels on awake and lends them out one at a time; a label is
 * free again once something switches it off.
 */
#include "game/pools/PooledTexts.h"

#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"

namespace game {

using namespace platform;

void FixedTextPool::fill() {
    pooledObjects.clear();
    const Template* t = Resources::loadTemplate(pooledObject);
    if (!t)
        return; // logged by the lookup; the pool stays empty and shows nothing
    // The clamp matters for a negative amount: cast directly, -1 would become a huge size_t and
    // reserve would throw.
    pooledObjects.reserve(static_cast<std::size_t>(std::max(pooledAmount, 0)));
    for (int i = 0; i < pooledAmount; ++i) {
        std::unique_ptr<SceneObject> label = t->build();
        if (!label)
            break;
        label->setActive(false);
        pooledObjects.emplace_back(&object().addChild(std::move(label)));
    }
}

SceneObject* FixedTextPool::spawnText(Vec3 pos, std::string_view text) {
    for (const Ref<SceneObject>& ref : pooledObjects) {
        SceneObject* o = ref.get();
        // A destroyed label is passed over but stays in the list, so the pool has one fewer to
        // lend until the next fill.
        if (!o || o->isDestroyQueued() || o->activeInHierarchy())
            continue;
        o->transform().setPosition(pos);
        if (auto* t = o->getBehaviourInChildren<UiText>(true))
            t->setText(text);
        o->setActive(true);
        return o;
    }
    return nullptr;
}

void PooledCoinText::awake() {
    pooled = this;
    fill();
}

void PooledExpText::awake() {
    pooled = this;
    fill();
}

} // namespace game
