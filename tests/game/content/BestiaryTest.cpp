// The bestiary sheet: one cell per monster kind and one for the hearse, each monster aimed at its
// own cell's stand-in and attacking at the moment the sheet is drawn; and the figure table that
// keeps every kind recognisable on it.
#include "game/content/Bestiary.h"

#include "game/GameLayers.h"
#include "game/content/Content.h"
#include "game/content/MenuScenes.h"
#include "game/content/monsters/MonsterRegistry.h"
#include "game/content/sound/SoundRecipes.h"
#include "game/enemies/Bouncing.h"
#include "game/enemies/CarController.h"
#include "game/enemies/EnemyAI.h"
#include "game/flow/MonstersName.h"
#include "game/flow/SceneController.h"
#include "game/flow/SceneNames.h"
#include "game/profile/ProfileFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

void collectTexts(const SceneObject& o, std::multiset<std::string>& out) {
    if (const auto* t = o.getBehaviour<platform::UiText>())
        out.insert(t->text());
    for (const auto& c : o.children())
        collectTexts(*c, out);
}

/// The cell's monster: its child tagged "Enemy".
SceneObject* monsterOf(const SceneObject& cell) {
    for (const auto& c : cell.children())
        if (c->tag == "Enemy")
            return c.get();
    return nullptr;
}

} // namespace

TEST(Bestiary, HoldsOneLabelledCellPerKindAndTheHearseEachMonsterAttackingItsOwnTarget) {
    // As `nightguard --headless --scene Bestiary` runs it: start-up, then the sheet, with physics.
    struct TimeScaleBack {
        ~TimeScaleBack() { platform::Time::timeScale = 1.0f; } // the sheet leaves game time stopped
    } timeScaleBack;
    platform::Audio audio({.silent = true});
    platform::PhysicsWorld physics;
    game::applyGameCollisionMatrix(physics);
    platform::TestRuntime rt;
    if (!platform::AudioClips::has(game::sound::kMenuMusic))
        game::sound::registerAll();
    game::loadDefaultConfigIfNeeded();
    rt.engine().addSystem(physics);
    game::registerContent();
    game::SceneController::firstScene = game::kBestiaryScene;
    const bool loaded =
        rt.loadScene(game::kStartupScene) &&
        rt.stepUntil([] { return platform::SceneManager::activeSceneName() == game::kBestiaryScene; }, 120);
    game::SceneController::firstScene = game::kMenuScene;
    ASSERT_TRUE(loaded);
    // Step past the moment the sheet is drawn: from then on it stands still.
    rt.stepFrames(static_cast<int>(game::kBestiaryShowSeconds * 60.0f) + 30);
    EXPECT_EQ(platform::Time::timeScale, 0.0f);
    for (const auto& line : rt.logLines())
        EXPECT_EQ(line.find("error"), std::string::npos) << line;

    const SceneObject* cells = SceneObject::findByName("Bestiary Cells");
    ASSERT_NE(cells, nullptr);
    std::map<std::string, const SceneObject*> byName;
    for (const auto& c : cells->children())
        EXPECT_TRUE(byName.emplace(c->name, c.get()).second) << "two cells named " << c->name;
    EXPECT_EQ(byName.size(), game::kMonsterNames.size() + 1);

    std::multiset<std::string> labels;
    const SceneObject* canvas = SceneObject::findByName("Bestiary Labels");
    ASSERT_NE(canvas, nullptr);
    collectTexts(*canvas, labels);
    std::vector<std::string> idle;
    for (std::string_view kind : game::kMonsterNames) {
        const auto it = byName.find(std::string(kind));
        ASSERT_NE(it, byName.end()) << kind;
        EXPECT_EQ(labels.count(std::string(kind)), 1u) << kind;
        SceneObject* monster = monsterOf(*it->second);
        ASSERT_NE(monster, nullptr) << kind;
        EXPECT_EQ(monster->name, kind);
        const SceneObject* target = it->second->find("Target");
        ASSERT_NE(target, nullptr) << kind;
        auto* bounce = monster->getBehaviour<game::Bouncing>();
        if (auto* ai = monster->getBehaviour<game::EnemyAI>()) {
            EXPECT_EQ(ai->target.get(), target) << kind;
            // A bouncer attacks with its whole body: it shows in mid-bounce.
            const bool airborne = monster->transform().position().y > target->transform().position().y + 0.3f;
            if (bounce ? !airborne : !ai->isAttacking)
                idle.emplace_back(kind);
        }
        if (bounce) {
            EXPECT_EQ(bounce->target.get(), target) << kind;
        }
    }
    // The attacks are timed to this moment: a late arrival or an attack over too soon would be
    // drawn idle.
    EXPECT_TRUE(idle.empty()) << "idle: " << ::testing::PrintToString(idle);

    const auto car = byName.find(game::kBestiaryCarCell);
    ASSERT_NE(car, byName.end());
    const SceneObject* hearse = car->second->find("Car");
    ASSERT_NE(hearse, nullptr);
    EXPECT_NE(hearse->getBehaviour<game::CarController>(), nullptr);
    EXPECT_TRUE(hearse->activeInHierarchy()) << "the hearse has left the sheet";
    const SceneObject* left = car->second->find("Wall Left");
    const SceneObject* right = car->second->find("Wall Right");
    ASSERT_TRUE(left && right);
    const float x = hearse->transform().position().x;
    EXPECT_GT(x, left->transform().position().x) << "the hearse is not in its cell yet";
    EXPECT_LT(x, right->transform().position().x) << "the hearse has driven out of its cell";
}

TEST(Bestiary, NoTwoRegularKindsShareAFigureAndABossSharesOnlyWithItsOwnSmallerKin) {
    game::MonsterRegistry::load();
    std::map<std::string, std::vector<const game::MonsterRow*>> byFigure;
    for (const game::MonsterRow& row : game::MonsterRegistry::rows())
        byFigure[row.figure].push_back(&row);
    for (const auto& [figure, rows] : byFigure) {
        int regular = 0;
        int bosses = 0;
        for (const game::MonsterRow* r : rows)
            (r->boss ? bosses : regular) += 1;
        EXPECT_LE(regular, 1) << figure;
        EXPECT_LE(bosses, 1) << figure;
    }
}
