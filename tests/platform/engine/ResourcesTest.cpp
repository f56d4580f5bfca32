/*
 * Checks how object templates are registered, loaded and cloned into a scene, how text is read
 * from the assets folder, and how the seeded random generator behaves. The Behaviours defined here
 * are probes: their hooks copy what they see into public fields, which the tests read once
 * instantiate or spawn has returned. A clone is expected to have its whole tree before built()
 * runs, and its position before awake() runs. Each test makes its own TestRuntime first, but the
 * assets folder setting is static, so the test that changes it also puts it back.
 */
#include "platform/engine/Resources.h"

#include "platform/core/Random.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

class Health : public Behaviour {
  public:
    int value = 0;
    int awakeValue = -1;
    Vec3 awakePosition;
    // Records instead of checking, so a test can tell what held at awake time from what holds
    // later. awakeValue starts at -1, so reading 40 there shows both that awake ran and that the
    // template's value was already in place.
    void awake() override {
        awakeValue = value;
        awakePosition = transform().position();
    }
};

} // namespace

TEST(Resources, ClonesOfATemplateAreFreshTreesWithTheirAuthoredValues) {
    TestRuntime rt;
    Resources::registerTemplate("prefabs/test/Ghoul", [] {
        auto root = std::make_unique<SceneObject>("Ghoul");
        root->addBehaviour<Health>().value = 40;
        root->createChild("head");
        return root;
    });
    const Template* ghoul = Resources::loadTemplate("prefabs/test/Ghoul");
    ASSERT_NE(ghoul, nullptr);
    SceneObject* a = Resources::instantiate(*ghoul, {3, 1, 0});
    SceneObject* b = Resources::instantiate(*ghoul, {-2, 0, 0});
    ASSERT_TRUE(a && b);
    // Written after both clones exist: if they shared one Health, b would now read 5 instead of
    // 40.
    a->getBehaviour<Health>()->value = 5;
    EXPECT_EQ(b->getBehaviour<Health>()->value, 40);
    EXPECT_EQ(b->getBehaviour<Health>()->awakeValue, 40);
    EXPECT_EQ(a->getBehaviour<Health>()->awakePosition, (Vec3{3, 1, 0})); // placed before awake
    // Also fails when neither clone has a head, since two null results would be equal.
    EXPECT_NE(a->findChild("head"), b->findChild("head"));

    SceneObject& parent = SceneObject::spawn(std::make_unique<SceneObject>("Parent"));
    parent.transform().setPosition({10, 0, 0});
    SceneObject* child = Resources::instantiate(*ghoul, {12, 0, 0}, {}, &parent);
    EXPECT_EQ(child->parent(), &parent);
    EXPECT_EQ(child->getBehaviour<Health>()->awakePosition, (Vec3{12, 0, 0}));
    // The position given to instantiate is a world position even when there is a parent: 12 in the
    // world under a parent at 10 leaves a local x of 2.
    EXPECT_EQ(child->transform().localPosition(), (Vec3{2, 0, 0}));
}

namespace {
/// Counts what built() and awake() see of the tree.
class PartCounter : public Behaviour {
  public:
    int builtCalls = 0;
    std::size_t partsAtBuilt = 0;
    // Starts as the opposite of the expected result, so reading false shows that built() really
    // wrote it.
    bool activeAtBuilt = true;
    int builtCallsAtAwake = -1;
    void built() override {
        ++builtCalls;
        partsAtBuilt = object().children().size();
        activeAtBuilt = object().activeInHierarchy();
    }
    void awake() override { builtCallsAtAwake = builtCalls; }
};
} // namespace

TEST(Resources, BuiltRunsOnceOnEachCloneOnceItsTreeIsCompleteAndBeforeAwake) {
    TestRuntime rt;
    Resources::registerTemplate("prefabs/test/Scarecrow", [] {
        auto root = std::make_unique<SceneObject>("Scarecrow");
        root->addBehaviour<PartCounter>(); // added before the parts it will see
        root->createChild("arm").addBehaviour<PartCounter>();
        root->createChild("leg");
        return root;
    });
    const Template* scarecrow = Resources::loadTemplate("prefabs/test/Scarecrow");
    ASSERT_NE(scarecrow, nullptr);
    // Two clones of one template show that the count starts afresh: state carried over from the
    // first would make the second read 2.
    for (int clone = 0; clone < 2; ++clone) {
        SceneObject* o = Resources::instantiate(*scarecrow, {});
        ASSERT_NE(o, nullptr);
        const auto* root = o->getBehaviour<PartCounter>();
        const auto* arm = o->findChild("arm")->getBehaviour<PartCounter>();
        EXPECT_EQ(root->builtCalls, 1) << clone;
        EXPECT_EQ(arm->builtCalls, 1) << clone;
        EXPECT_EQ(root->partsAtBuilt, 2u) << "the whole tree is there";
        EXPECT_FALSE(root->activeAtBuilt) << "not yet in a scene";
        EXPECT_EQ(root->builtCallsAtAwake, 1) << "built comes before awake";
    }
    // An object put together by hand has no template to complete: awake alone runs.
    auto handMade = std::make_unique<SceneObject>("HandMade");
    handMade->addBehaviour<PartCounter>();
    const auto& spawned = SceneObject::spawn(std::move(handMade));
    EXPECT_EQ(spawned.getBehaviour<PartCounter>()->builtCalls, 0);
    // Zero and not the initial -1: awake did run, and found that no built() call had come before
    // it.
    EXPECT_EQ(spawned.getBehaviour<PartCounter>()->builtCallsAtAwake, 0);
}

TEST(Resources, MissingTemplatesAndTextsAreLoggedAndReadAsNothing) {
    TestRuntime rt;
    EXPECT_EQ(Resources::loadTemplate("prefabs/test/Nothing"), nullptr);
    EXPECT_TRUE(rt.logged("no object template \"prefabs/test/Nothing\""));
    EXPECT_FALSE(Resources::loadText("Files/nothing-here"));
    EXPECT_TRUE(rt.logged("missing resource \"Files/nothing-here\""));
}

TEST(Resources, TextResourcesAreReadFromTheAssetsFolder) {
    TestRuntime rt;
    // The folder is shared by the whole process and outlives rt, so it is remembered here and
    // restored at the end.
    const auto saved = Resources::assetsDir();
    const auto dir = rt.dataDir() / "assets";
    std::filesystem::create_directories(dir / "Files");
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before loadText opens it.
    std::ofstream(dir / "Files" / "level.json") << "[{\"level\": 1}]";
    Resources::setAssetsDir(dir);
    // Resource names leave out the extension. A plain EXPECT lets the restoring call below run
    // even when the text does not match.
    EXPECT_EQ(Resources::loadText("Files/level").value_or(""), "[{\"level\": 1}]");
    Resources::setAssetsDir(saved);
}

TEST(Random, SeededRunsRepeatAndRangesKeepTheirBounds) {
    // Each entry mixes a float draw with an integer draw, so comparing two lists covers both
    // overloads taking turns after one seed.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i)
            out.push_back(Random::range(0.0f, 1.0f) + static_cast<float>(Random::range(0, 9)));
        return out;
    };
    Random::seed(42);
    const auto first = draw();
    Random::seed(42);
    EXPECT_EQ(draw(), first);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::range(2, 5);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5); // the upper bound is never drawn
        sawLow |= n == 2;
        sawHigh |= n == 4;
        const float f = Random::range(0.7f, 1.0f);
        ASSERT_GE(f, 0.7f);
        ASSERT_LE(f, 1.0f);
    }
    // The integers can only be 2, 3 or 4, so 2000 draws that miss either end point to a wrong
    // range and not to bad luck.
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::range(3, 3), 3); // an empty range gives its lower bound
}
