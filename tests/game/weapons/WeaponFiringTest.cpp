/*
 * Plays small scenes frame by frame to check firing, magazines, reloads, switching and the HUD
 * that shows them. makePlayer spawns a player whose controller carries guns made for the test, so
 * a test that calls it picks its own capacities and fire rates. The tests then call the controller
 * directly and step the runtime, because cooldown and reload progress move with the clock, a
 * sixtieth of a second per frame. Shots are read from gc->totalShoot, bullets and messages from
 * the fixture's pools.
 */
#include "game/player/PlayerInputController.h"
#include "game/player/PlayerStatsHandler.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponHandler.h"
#include "game/weapons/WeaponHud.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiText.h"
#include "tests/game/weapons/PlayTestSupport.h"

using game::PooledBullets;
using game::PooledObjects;
using game::WeaponController;
using game::WeaponHandler;
using namespace platform;

namespace {

/// A test weapon: authored numbers (its name is in no catalogue, so they stay).
std::unique_ptr<SceneObject> testWeapon(const char* name, int capacity, float fireRate) {
    auto w = std::make_unique<SceneObject>(name);
    w->createChild("Picture");
    w->createChild("Muzzle").transform().setLocalPosition({-1, 0, 0});
    auto& h = w->addBehaviour<WeaponHandler>();
    h.name = name;
    h.bulletCapacity = capacity;
    h.fireRate = fireRate;
    h.damage = 10;
    return w;
}

class WeaponFiring : public playtest::PlayFixture {
  protected:
    /// A player holding `weapons` (capacity, fire rate each), reload speed 5.
    void makePlayer(std::initializer_list<std::pair<int, float>> weapons) {
        auto p = std::make_unique<SceneObject>("Player");
        p->tag = "Player";
        p->createChild("figure");
        SceneObject& hand = p->createChild("hand");
        p->createChild("Head Point");
        p->createChild("Reload Msg Point");
        auto& stats = p->addBehaviour<game::PlayerStatsHandler>();
        input = &p->addBehaviour<game::PlayerInputController>();
        controller = &p->addBehaviour<WeaponController>();
        // Set before the spawn, because the controller wakes there and already takes a gun.
        controller->gunPos = &hand;
        player = &SceneObject::spawn(std::move(p));
        // `stats` is still valid here: the move passed on the pointer and left the object in
        // place. Speed 5 makes a reload last 2 s, or 0.5 of progress a second, which the frame
        // counts below rest on.
        stats.reloadSpeed = 5.0f;
        // Without a catalogue the controller woke with the default gun; carry the test guns instead.
        for (auto& w : controller->weapons) {
            w->setActive(false);
            SceneObject::destroy(w.get());
        }
        controller->weaponsPrefabs.clear();
        int i = 0;
        // Copied out of the pair: clang 14 cannot capture a structured binding.
        for (const auto& weapon : weapons) {
            const int capacity = weapon.first;
            const float rate = weapon.second;
            const std::string path = "test/weapon" + std::to_string(i++);
            Resources::registerTemplate(path,
                                        [capacity, rate] { return testWeapon("Test Gun", capacity, rate); });
            controller->weaponsPrefabs.push_back(Resources::loadTemplate(path));
        }
        controller->setWeapon();
        controller->activeSelectedWeapon(0);
        rt.stepFrame();
    }
    WeaponHandler& inHand() { return *controller->weaponH; }

    // Not owned: the scene holds the player. They stay null until makePlayer has run, so inHand()
    // needs it too.
    SceneObject* player = nullptr;
    game::PlayerInputController* input = nullptr;
    WeaponController* controller = nullptr;
};

} // namespace

TEST_F(WeaponFiring, ShotsLeaveAtTheFireRateWithOneFingerOrTwo) {
    makePlayer({{1000, 0.2f}});
    for (int fingers : {1, 2}) {
        // The same gun goes on into the second round, so only the counter starts again. With 1000
        // bullets no reload can get in the way.
        gc->totalShoot = 0;
        float lastShot = -1.0f, closest = 10.0f;
        for (int frame = 0; frame < 60; ++frame) {
            const int before = gc->totalShoot;
            // Each finger is one call in the same frame, so the second must find the gun cooling
            // down and add no shot.
            for (int f = 0; f < fingers; ++f)
                controller->fireWeapon();
            if (gc->totalShoot > before) {
                if (lastShot >= 0.0f)
                    closest = std::min(closest, Time::time - lastShot);
                lastShot = Time::time;
            }
            EXPECT_LE(gc->totalShoot - before, 1);
            rt.stepFrame();
        }
        EXPECT_GE(closest, 0.2f - 1e-4f) << fingers << " fingers";
        // If the gun is ready on every 13th frame, shots fall on frames 0, 13, 26, 39 and 52;
        // every 12th gives 0, 12, 24, 36 and 48, also five.
        EXPECT_EQ(gc->totalShoot, 5) << fingers << " fingers"; // 1 s at 0.2 s, first frame after each
    }
}

TEST_F(WeaponFiring, AMagazineOfTenGivesTenShotsThenReloadMessagesAndClicks) {
    makePlayer({{10, 0.1f}});
    for (int i = 0; i < 10; ++i) {
        controller->fireWeapon();
        // Seven frames are 0.117 s, longer than the 0.1 s cooldown, so no call is refused for
        // coming too early.
        rt.stepFrames(7);
    }
    EXPECT_EQ(gc->totalShoot, 10);
    EXPECT_EQ(madeCount(bullets->bullets, PooledBullets::NORMAL_BULLET) >= 1, true);
    EXPECT_EQ(inHand().bullet, 0);
    EXPECT_TRUE(controller->isReloading());
    for (int i = 0; i < 3; ++i) {
        controller->fireWeapon();
        rt.stepFrame();
    }
    EXPECT_EQ(gc->totalShoot, 10);                                     // no projectile while reloading
    EXPECT_EQ(madeCount(objects->objs, PooledObjects::RELOAD_MSG), 3); // one message per request
}

TEST_F(WeaponFiring, AReloadAtSpeedFiveEndsInThe121stStepOfASixtiethOfASecond) {
    makePlayer({{3, 0.01f}});
    controller->reload();
    int steps = 0;
    // The limit of 200 ends the loop if a reload never finishes, so the count check fails instead
    // of the test hanging. Two seconds are 120 frames, and the reload ends on the one after.
    while (controller->isReloading() && steps < 200) {
        rt.stepFrame();
        ++steps;
    }
    EXPECT_EQ(steps, 121);
    EXPECT_EQ(inHand().bullet, 3);
    EXPECT_FLOAT_EQ(controller->reloadTime, 0.0f);
}

TEST_F(WeaponFiring, SwitchingDuringAReloadFiresTheReadyWeaponAndKeepsTheProgress) {
    makePlayer({{2, 0.05f}, {5, 0.05f}});
    controller->reload();
    rt.stepFrames(60); // half of the 2 s reload
    const float progress = controller->reloadTime;
    EXPECT_NEAR(progress, 0.5f, 0.01f);
    controller->switchWeapon();
    EXPECT_FALSE(controller->isReloading());
    controller->fireWeapon();
    EXPECT_EQ(gc->totalShoot, 1); // the secondary fires at once
    // Thirty frames would add 0.25 if the progress still ran with the other gun in hand.
    rt.stepFrames(30);
    EXPECT_FLOAT_EQ(controller->reloadTime, progress); // kept while a ready weapon is in hand
    controller->switchWeapon();
    int steps = 0;
    while (controller->isReloading() && steps < 200) {
        rt.stepFrame();
        ++steps;
    }
    // The full 121 frames less the 60 already spent leave 61, within the tolerance.
    EXPECT_NEAR(steps, 60, 1);
}

TEST_F(WeaponFiring, OneCarriedWeaponStaysInHandWhenSwitched) {
    makePlayer({{4, 0.1f}});
    WeaponHandler* before = controller->weaponH.get();
    controller->switchWeapon();
    EXPECT_EQ(controller->weaponH.get(), before);
    EXPECT_TRUE(before->object().activeSelf());
}

TEST_F(WeaponFiring, AReloadSpeedOfZeroIsRaisedToTheMinimumWithOneLogLine) {
    // A hand-edited stats file with reload 0: the copy says 0 when the controller wakes.
    struct ZeroReload : Behaviour {
        void awake() override { getBehaviour<game::PlayerStatsHandler>()->reloadSpeed = 0.0f; }
    };
    auto q = std::make_unique<SceneObject>("Player 2");
    q->addBehaviour<game::PlayerStatsHandler>();
    // Added between the two others because its awake has to write the 0 after the stats are there
    // and before the controller reads them.
    q->addBehaviour<ZeroReload>();
    auto& wc = q->addBehaviour<WeaponController>();
    SceneObject::spawn(std::move(q));
    EXPECT_FLOAT_EQ(wc.pStatsH->reloadSpeed, WeaponController::kMinReloadSpeed);
    int lines = 0;
    for (const auto& l : rt.logLines())
        lines += l.find("cannot finish a reload") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(WeaponFiring, TheBulletTextAndReloadBarFollowTheMagazine) {
    makePlayer({{12, 0.01f}});
    SceneObject& bar = player->createChild("Reload Bar");
    bar.createChild("Background").setActive(false);
    bar.createChild("Fill").setActive(false);
    bar.addBehaviour<game::ReloadBarController>();
    SceneObject& label = spawn("Bullets");
    auto& text = label.addBehaviour<UiText>();
    label.addBehaviour<game::GetTotalBullet>();
    rt.stepFrame();
    EXPECT_EQ(text.text(), "12/12");
    // A cooldown of 0.01 s is shorter than a frame, so each frame fires and the twelfth shot
    // starts the reload.
    for (int i = 0; i < 12; ++i) {
        controller->fireWeapon();
        rt.stepFrame();
    }
    EXPECT_EQ(text.text(), "0/12");
    EXPECT_TRUE(bar.child(0)->activeSelf()); // shown from the first late step of the reload
    EXPECT_LT(bar.child(1)->transform().localScale().x, 0.05f);
    // About 61 of 120 steps are done after these, so the fill is near 0.51; the 62 that follow
    // pass the 121st and end the reload.
    rt.stepFrames(60);
    EXPECT_NEAR(bar.child(1)->transform().localScale().x, 0.5f, 0.02f);
    rt.stepFrames(62);
    EXPECT_EQ(text.text(), "12/12");
    EXPECT_FALSE(bar.child(0)->activeSelf());
    EXPECT_FALSE(bar.child(1)->activeSelf());
}
