/*
 * Deals a one-time area hit to enemies around the object. start() looks up the damage, explode()
 * plays the sound, calls hitObjectInRange() and switches the object off, and m_exploded blocks
 * further blasts until a derived class calls arm().
 */
#include "game/player/AbilityBlast.h"

#include "game/audio/SoundController.h"
#include "game/enemies/EnemyHitController.h"
#include "game/player/PlayerAbilitiesManager.h"
#include "game/pools/PooledParticles.h"
#include "game/presentation/CameraController.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"

namespace game {

using platform::SceneObject;
using platform::Vec3;

namespace {
/// Enough for a crowd of jointed monsters; the scratch list never grows in play after that.
constexpr std::size_t kReservedShapes = 64;
} // namespace

// The cast drops the fraction: force 30 against mass 4.9 gives 26, and against mass 40 the -10
// becomes 1.
int blastPush(int force, float rootMass) {
    const int push = force - static_cast<int>(rootMass);
    return push > 0 ? push : 1;
}

AbilityBlast::AbilityBlast() {
    m_shapes.reserve(kReservedShapes);
}

void AbilityBlast::start() {
    PlayerAbilitiesManager* store = PlayerAbilitiesManager::pa.get();
    const auto entry = store ? store->getAbilities(abilitiesName) : std::nullopt;
    if (entry)
        damage = entry->damage;
    else
        platform::log::warn("\"{}\" finds no ability \"{}\": its blast does {} damage", object().name,
                            abilitiesName, damage);
}

void AbilityBlast::explode() {
    if (m_exploded)
        return;
    // Set before any damage is dealt, so a call that comes back here while enemies are being hit
    // does nothing.
    m_exploded = true;
    if (SoundController* sound = SoundController::s.get())
        sound->playSound(SoundController::cGRENADE);
    hitObjectInRange();
    object().setActive(false);
}

void AbilityBlast::hitObjectInRange() {
    const Vec3 at = transform().position();
    if (PooledParticles* fx = PooledParticles::pooled.get())
        fx->spawn(PooledParticles::EXPLOSION, at);
    if (CameraController* camera = CameraController::main())
        camera->shoot();
    platform::PhysicsWorld* world = platform::PhysicsWorld::current();
    // Without a physics world the effect and camera kick still happen, but nothing is hit.
    if (!world)
        return;
    m_shapes.clear();
    world->overlapCircle(at.xy(), radius, static_cast<platform::LayerMask>(layerMask), m_shapes);
    const SceneObject* last = nullptr;
    for (platform::Shape* shape : m_shapes) {
        SceneObject& root = shape->object().root();
        // Shapes belonging to enemies A, A, B make two hits. Only the previous enemy is
        // remembered, so this relies on one enemy's shapes being adjacent in the list.
        if (root.tag != "Enemy" || &root == last)
            continue;
        last = &root;
        auto* enemy = root.getBehaviour<EnemyHitController>();
        if (!enemy)
            continue;
        enemy->getHitPos(shape->body(), at, shape->object().transform().position());
        const auto* rootBody = root.getBehaviour<platform::Body>();
        // An enemy whose root has no body counts as mass 0 and takes the full force.
        enemy->hit(damage, blastPush(force, rootBody ? rootBody->mass() : 0.0f), false);
    }
}

} // namespace game
