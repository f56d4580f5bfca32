/*
 * Builds a figure of six named parts, drives its Animator with booleans and triggers, and reads
 * the outcome from the parts' local angles and positions. Inputs act when the runtime steps, so a
 * test sets them, steps, then looks.
 */
#include "game/presentation/Animator.h"

#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using game::Animator;

namespace {

struct Figure {
    SceneObject* root;
    Animator* anim;
    SceneObject* part(const char* name) { return root->find(name); }
};

Figure makeFigure() {
    auto root = std::make_unique<SceneObject>("Figure");
    for (const char* name : {"head", "torso", "armFront", "armBack", "legFront", "legBack"}) {
        SceneObject& p = root->createChild(name);
        // An offset other than zero lets a test tell a return to the rest pose from a reset to the
        // origin.
        p.transform().setLocalPosition({0.1f, 1.0f, 0});
    }
    auto& anim = root->addBehaviour<Animator>();
    SceneObject& placed = SceneObject::spawn(std::move(root));
    return {&placed, &anim};
}

// Maps 0 to 360 degrees onto -180 to 180, so swings to either side of rest differ in sign: 350
// becomes -10.
float zAngle(SceneObject* o) {
    float z = o->transform().localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

} // namespace

TEST(Animator, RunningSwingsTheLegsAgainstEachOtherAndStandingReturnsToRest) {
    TestRuntime rt;
    Figure f = makeFigure();
    f.anim->setBool("IsRunning", true);
    rt.stepSeconds(0.35f);
    const float front = zAngle(f.part("legFront"));
    const float back = zAngle(f.part("legBack"));
    EXPECT_GT(std::fabs(front), 5.0f);
    EXPECT_NEAR(front, -back, 0.5f);

    f.anim->setBool("IsRunning", false);
    rt.stepSeconds(1.5f);
    EXPECT_NEAR(zAngle(f.part("legFront")), 0.0f, 0.5f);
    EXPECT_NEAR(f.part("torso")->transform().localPosition().x, 0.1f, 1e-4f);
}

TEST(Animator, TriggersAreConsumedByTheNextStep) {
    TestRuntime rt;
    Figure f = makeFigure();
    rt.stepFrame();
    f.anim->setTrigger("Shoot");
    EXPECT_TRUE(f.anim->isTriggerSet("Shoot"));
    EXPECT_FALSE(f.anim->getBool("Shoot")) << "a trigger is not a boolean";
    rt.stepFrame();
    EXPECT_FALSE(f.anim->isTriggerSet("Shoot"));
    EXPECT_LT(f.anim->sinceShot(), 0.05f);
    f.anim->setTrigger("Attack");
    f.anim->resetTrigger("Attack");
    rt.stepFrame();
    // The trigger was withdrawn before a step could consume it, so no attack was started and the
    // time since one stays large.
    EXPECT_GT(f.anim->sinceAttack(), 1.0f);
}

TEST(Animator, TheAimedGunArmRecoilsButKeepsTheRotationTheAimGaveIt) {
    TestRuntime rt;
    Figure f = makeFigure();
    SceneObject* arm = f.part("armFront");
    f.anim->gunArm = arm;
    rt.stepFrame();
    // Plays the part of the aim. Running would swing an ordinary arm, so the angle must survive
    // both the run and the shot.
    arm->transform().setLocalEulerAngles({0, 0, -33});
    f.anim->setBool("IsRunning", true);
    f.anim->setTrigger("Shoot");
    rt.stepFrame();
    EXPECT_NEAR(zAngle(arm), -33.0f, 1e-3f);
    EXPECT_GT(std::fabs(arm->transform().localPosition().x - 0.1f), 0.01f) << "the kick moves the arm";
    rt.stepSeconds(0.5f);
    EXPECT_NEAR(zAngle(arm), -33.0f, 1e-3f);
}

TEST(Animator, DisabledAnimatorLeavesThePartsWhereTheyAre) {
    TestRuntime rt;
    Figure f = makeFigure();
    f.anim->setBool("IsRunning", true);
    rt.stepSeconds(0.2f);
    f.anim->setEnabled(false);
    const float angle = zAngle(f.part("legFront"));
    rt.stepSeconds(0.5f);
    EXPECT_EQ(zAngle(f.part("legFront")), angle);
}
