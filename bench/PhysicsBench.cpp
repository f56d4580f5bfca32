// One physics step of a busy level through our physics layer, against the same bodies, rays and
// circle queries straight on Box2D in the same binary.
//
// 300 dynamic bodies, each a character of 2 to 4 shapes (a body box on the root, then a head
// circle, an arm box and a leg polygon on child objects), spread over a wide ground so that they
// rest in small groups; six of them jump in every step, so the world never falls asleep. After
// each step: 25 first-hit rays, 25 all-hit rays and 10 circle queries over the crowd.
#include "bench/AllocCounter.h"
#include "game/GameLayers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using game::GameLayers;

namespace {

constexpr int kBodies = 300;
constexpr float kStep = 0.02f;
constexpr int kFirstHitRays = 25;
constexpr int kAllHitRays = 25;
constexpr int kCircles = 10;
// A body i jumps in the steps whose remainder by 50 equals i % 50, so the load is spread evenly
// instead of arriving as one big jump.
constexpr int kJumpEvery = 50; // each body jumps once every 50 steps: six per step
constexpr float kJumpImpulse = 4.0f;
// Six whole jump cycles (300 / 50): each body has jumped six times and the fall from the start
// heights is over before timing begins.
constexpr int kWarmUpSteps = 300;
const Vec2 kGravity{0.0f, -10.0f};

// Cycles through 2, 3 and 4, so 300 bodies make 100 of each and 900 shapes, the ground's not
// counted. Both benchmarks build from this number: a head for each body, an arm from 3, a leg at
// 4.
int shapesOf(int i) {
    return 2 + i % 3;
}
// One unit apart from x = -150 to 149, within the ground's -200 to 200, with heights cycling
// through 1.0, 1.7, 2.4 and 3.1. A character reaches from 0.3 left of its centre to 0.5 right of
// it, so neighbours do not overlap at the start.
Vec2 startOf(int i) {
    return {-150.0f + static_cast<float>(i), 1.0f + static_cast<float>(i % 4) * 0.7f};
}

// The character's parts, in the body's frame.
constexpr Vec2 kTorsoSize{0.6f, 0.8f};
constexpr Vec2 kHeadAt{0.0f, 0.65f};
constexpr float kHeadRadius = 0.25f;
constexpr Vec2 kArmAt{0.4f, 0.1f};
constexpr Vec2 kArmSize{0.2f, 0.5f};
constexpr Vec2 kLegAt{0.0f, -0.6f};
// Relative to the leg's own object. With kLegAt added, the top edge is at y = -0.4, where the
// torso ends.
const Vec2 kLegPoints[] = {{-0.25f, 0.2f}, {0.25f, 0.2f}, {0.15f, -0.2f}, {-0.15f, -0.2f}};

Vec2 rayOrigin(int i) {
    return {-160.0f, 0.3f + static_cast<float>(i % 5) * 0.6f};
}
// Slopes of -0.01, 0 and 0.01 in turn, at most 0.4 up or down over a ray's length. The sloped ones
// are slightly longer than 1, which is why the Box2D half normalizes before scaling.
Vec2 rayDirection(int i) {
    return {1.0f, static_cast<float>(i % 3 - 1) * 0.01f};
}
constexpr float kRayLength = 40.0f;
// Starts 12 apart, from x = -160 for ray 0 to 128 for ray 24. Each ray is 40 long, so neighbouring
// rays cover overlapping stretches of the crowd.
Vec2 rayStart(int i) {
    return rayOrigin(i) + Vec2{static_cast<float>(i) * 12.0f, 0.0f};
}
// Centres from x = -140 to 130. At 30 apart with a radius of 3, the circles never share a body.
Vec2 circleCenter(int i) {
    return {-140.0f + static_cast<float>(i) * 30.0f, 1.0f};
}
constexpr float kCircleRadius = 3.0f;
// Takes in torsos, arms, legs and heads but not the ground. ClosestHit::kCategoryMask must select
// the same shapes, or the two benchmarks answer different queries.
constexpr LayerMask kMask = GameLayers::mask(GameLayers::kEnemy, GameLayers::kEnemyShield);

/// Hears every contact of its character, like the game's attack and jump behaviours do.
class ContactCounter : public Behaviour {
  public:
    int contacts = 0;
    void onCollisionEnter(const Collision&) override { ++contacts; }
    void onCollisionStay(const Collision&) override { ++contacts; }
};

void report(benchmark::State& state, const bench::AllocTally& allocs) {
    allocs.report(state);
}

// --- through our layer --------------------------------------------------------------------

void BM_PhysicsFrame(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world(kGravity);
    engine.addSystem(world);

    auto& ground = SceneObject::spawn(std::make_unique<SceneObject>("Ground"));
    ground.layer = GameLayers::kGround;
    // The box is 1 high, so centring it at -0.5 puts its top at y = 0, the level that the start
    // heights are measured from.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addBehaviour<BoxShape>(Vec2{400, 1});

    std::vector<Body*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        auto& root = SceneObject::spawn(std::make_unique<SceneObject>("Enemy"));
        root.layer = GameLayers::kEnemy;
        root.transform().setPosition(startOf(i));
        Body& body = root.addBehaviour<Body>();
        body.setNeverSleep(true);
        root.addBehaviour<BoxShape>(kTorsoSize);
        root.addBehaviour<ContactCounter>();
        // Each part is a child with its own layer, which lets the head be on kEnemyShield while
        // the rest of the character stays on kEnemy.
        auto limb = [&root](const char* name, Vec2 at, int layer) -> SceneObject& {
            SceneObject& l = root.createChild(name);
            l.layer = layer;
            l.transform().setLocalPosition(at);
            return l;
        };
        const int shapes = shapesOf(i);
        limb("head", kHeadAt, GameLayers::kEnemyShield).addBehaviour<CircleShape>(kHeadRadius);
        if (shapes >= 3)
            limb("arm", kArmAt, GameLayers::kEnemy).addBehaviour<BoxShape>(kArmSize);
        if (shapes >= 4)
            limb("leg", kLegAt, GameLayers::kEnemy).addBehaviour<PolygonShape>(kLegPoints);
        bodies.push_back(&body);
    }

    std::vector<RaycastHit> hits;
    std::vector<Shape*> found;
    // Both vectors live across steps and are refilled by each query, so their growth is not
    // charged to the timed loop while results stay within 64.
    hits.reserve(64);
    found.reserve(64);
    int step = 0;
    // Sums what the queries found. It goes to DoNotOptimize at the end, so the compiler cannot
    // drop the queries as unused.
    std::size_t seen = 0;
    auto frame = [&] {
        // At step 53 this starts at 3 and pushes bodies 3, 53, 103, 153, 203 and 253.
        for (int i = step % kJumpEvery; i < kBodies; i += kJumpEvery)
            bodies[static_cast<std::size_t>(i)]->addImpulse({0.0f, kJumpImpulse});
        // Called directly instead of through engine.frame, so the rest of an engine frame stays
        // out of the timing.
        world.physicsStep(kStep);
        RaycastHit hit;
        for (int i = 0; i < kFirstHitRays; ++i)
            seen += world.raycast(rayStart(i), rayDirection(i), kRayLength, kMask, hit) ? 1 : 0;
        for (int i = 0; i < kAllHitRays; ++i) {
            // The i + 1 gives this ray another slope than the first-hit ray from the same start:
            // for i = 0, level instead of falling by 0.01.
            world.raycastAll(rayStart(i), rayDirection(i + 1), kRayLength, kMask, hits);
            seen += hits.size();
        }
        for (int i = 0; i < kCircles; ++i) {
            world.overlapCircle(circleCenter(i), kCircleRadius, kMask, found);
            seen += found.size();
        }
        ++step;
    };
    engine.frame(0.0f); // the behaviours' starts; no physics step at no time
    for (int i = 0; i < kWarmUpSteps; ++i)
        frame();

    bench::AllocTally allocs;
    for (auto _ : state) {
        bench::AllocScope scope;
        frame();
        allocs.add(scope);
    }
    benchmark::DoNotOptimize(seen);
    report(state, allocs);
    state.counters["shapes"] = static_cast<double>(world.shapeCount());
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

// --- straight on Box2D --------------------------------------------------------------------

class ClosestHit final : public b2RayCastCallback {
  public:
    // Null means that nothing was hit. The callback object is reused, so it must be set back to
    // null before each ray.
    b2Fixture* fixture = nullptr;
    float fraction = 1.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
        // A return of -1 makes Box2D pass over this fixture and go on with the ray unshortened.
        if ((f->GetFilterData().categoryBits & kCategoryMask) == 0)
            return -1.0f;
        fixture = f;
        fraction = fr;
        // Clips the ray at this hit. Later reports can only be as near or nearer, so the last
        // fixture stored is the closest.
        return fr;
    }
    // The enemy bit 0x1 and the shield bit 0x2 of BM_BareBox2DStep; its ground, 0x4, falls
    // outside.
    static constexpr uint16 kCategoryMask = 0x3;
};

struct BareHit {
    b2Fixture* fixture;
    float fraction;
};

class AllHits final : public b2RayCastCallback {
  public:
    std::vector<BareHit>* hits = nullptr;
    // Returning 1 keeps the ray at full length, so each matching fixture is reported, but in tree
    // order and not by distance. The caller clears the vector before a ray and sorts it after.
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fr) override {
        if ((f->GetFilterData().categoryBits & ClosestHit::kCategoryMask) == 0)
            return -1.0f;
        hits->push_back({f, fr});
        return 1.0f;
    }
};

class CircleOverlap final : public b2QueryCallback {
  public:
    b2CircleShape circle;
    b2Transform identity;
    std::vector<b2Fixture*>* found = nullptr;
    // The tree query offers fixtures by their bounding boxes, so the exact overlap test decides.
    // Child index 0 is enough because circles and polygons have a single child; returning true
    // keeps the query going.
    bool ReportFixture(b2Fixture* f) override {
        if ((f->GetFilterData().categoryBits & ClosestHit::kCategoryMask) != 0 &&
            b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            found->push_back(f);
        return true;
    }
};

// CreateFixture clones the shape, so callers may pass one from their stack. The density must stay
// above zero for the dynamic bodies, whose computed mass is divided by later.
b2Fixture* addFixture(b2Body* body, const b2Shape& shape, uint16 category) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;
    def.friction = 0.4f;
    def.filter.categoryBits = category;
    return body->CreateFixture(&def);
}

void BM_BareBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(kGravity.x, kGravity.y));
    constexpr uint16 kEnemy = 0x1;
    constexpr uint16 kShield = 0x2;
    constexpr uint16 kGround = 0x4;

    b2BodyDef groundDef;
    groundDef.position.Set(0.0f, -0.5f);
    b2PolygonShape groundBox;
    // SetAsBox takes half extents: this is the same 400 by 1 box as in the other benchmark.
    groundBox.SetAsBox(200.0f, 0.5f);
    addFixture(world.CreateBody(&groundDef), groundBox, kGround);

    std::vector<b2Body*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(startOf(i).x, startOf(i).y);
        def.allowSleep = false;
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape torso;
        torso.SetAsBox(kTorsoSize.x * 0.5f, kTorsoSize.y * 0.5f);
        addFixture(body, torso, kEnemy);
        b2CircleShape head;
        head.m_p.Set(kHeadAt.x, kHeadAt.y);
        head.m_radius = kHeadRadius;
        addFixture(body, head, kShield);
        if (shapesOf(i) >= 3) {
            b2PolygonShape arm;
            arm.SetAsBox(kArmSize.x * 0.5f, kArmSize.y * 0.5f, b2Vec2(kArmAt.x, kArmAt.y), 0.0f);
            addFixture(body, arm, kEnemy);
        }
        if (shapesOf(i) >= 4) {
            b2Vec2 points[4];
            for (int k = 0; k < 4; ++k)
                points[k].Set(kLegPoints[k].x + kLegAt.x, kLegPoints[k].y + kLegAt.y);
            b2PolygonShape leg;
            leg.Set(points, 4);
            addFixture(body, leg, kEnemy);
        }
        // A set mass of 1 kg with the shapes' distribution, as our bodies have by default.
        b2MassData mass;
        body->GetMassData(&mass);
        // The inertia is scaled before the mass is overwritten, since the factor needs the old
        // mass. A torso and head weigh about 0.48 + 0.196 = 0.676, so their inertia grows by about
        // 1.48.
        mass.I *= 1.0f / mass.mass;
        mass.mass = 1.0f;
        body->SetMassData(&mass);
        bodies.push_back(body);
    }

    std::vector<BareHit> hits;
    std::vector<b2Fixture*> found;
    hits.reserve(64);
    found.reserve(64);
    ClosestHit closest;
    AllHits all;
    all.hits = &hits;
    CircleOverlap overlap;
    // b2Transform's default constructor sets nothing. Identity is right because the circle's
    // centre is given in world coordinates through m_p.
    overlap.identity.SetIdentity();
    overlap.circle.m_radius = kCircleRadius;
    overlap.found = &found;
    int step = 0;
    std::size_t seen = 0;
    auto frame = [&] {
        for (int i = step % kJumpEvery; i < kBodies; i += kJumpEvery)
            bodies[static_cast<std::size_t>(i)]->ApplyLinearImpulseToCenter(b2Vec2(0.0f, kJumpImpulse), true);
        world.Step(kStep, 8, 3);
        for (int i = 0; i < kFirstHitRays; ++i) {
            const Vec2 a = rayStart(i);
            // RayCast takes an end point, so the direction is made unit length first to give a
            // segment of exactly kRayLength.
            const Vec2 d = rayDirection(i).normalized() * kRayLength;
            closest.fixture = nullptr;
            world.RayCast(&closest, b2Vec2(a.x, a.y), b2Vec2(a.x + d.x, a.y + d.y));
            seen += closest.fixture ? 1 : 0;
        }
        for (int i = 0; i < kAllHitRays; ++i) {
            const Vec2 a = rayStart(i);
            const Vec2 d = rayDirection(i + 1).normalized() * kRayLength;
            hits.clear();
            world.RayCast(&all, b2Vec2(a.x, a.y), b2Vec2(a.x + d.x, a.y + d.y));
            // Puts the hits in order from near to far; the fraction grows with distance along the
            // ray.
            std::sort(hits.begin(), hits.end(),
                      [](const BareHit& x, const BareHit& y) { return x.fraction < y.fraction; });
            seen += hits.size();
        }
        for (int i = 0; i < kCircles; ++i) {
            const Vec2 c = circleCenter(i);
            found.clear();
            overlap.circle.m_p.Set(c.x, c.y);
            b2AABB box;
            // The smallest box around the circle. Fixtures that only touch its corners are turned
            // away in CircleOverlap.
            box.lowerBound.Set(c.x - kCircleRadius, c.y - kCircleRadius);
            box.upperBound.Set(c.x + kCircleRadius, c.y + kCircleRadius);
            world.QueryAABB(&overlap, box);
            std::sort(found.begin(), found.end());
            seen += found.size();
        }
        ++step;
    };
    for (int i = 0; i < kWarmUpSteps; ++i)
        frame();

    bench::AllocTally allocs;
    for (auto _ : state) {
        // Opened anew in each iteration and added before it closes, so the tally covers the timed
        // steps and not the setup or warm-up.
        bench::AllocScope scope;
        frame();
        allocs.add(scope);
    }
    benchmark::DoNotOptimize(seen);
    report(state, allocs);
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

} // namespace
