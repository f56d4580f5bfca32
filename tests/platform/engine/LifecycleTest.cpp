/*
 * Pins down when the engine calls a behaviour's hooks and in what order, mostly by building small
 * scenes, stepping frames and comparing a shared call log with an expected list. Recorders append
 * to the log, and helpers filter it by hook or find a call's position in it. The log is global, so
 * the fixture empties it before a test, and tests empty it again where earlier calls would blur a
 * check. The order tests also compare the order the engine kept with a fresh walk. Later tests
 * cover scene loads, teardown, lookups and the flags for overridden hooks.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace platform;

namespace {

// Shared by all recorders, whichever object or scene they sit in, so the position of an entry
// shows the order of calls across objects.
std::vector<std::string> g_calls;

/// Writes "<object>.<hook>" for every hook the engine calls.
class Recorder : public Behaviour {
  public:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        if (recordUpdates)
            note("update");
    }
    void lateUpdate() override {
        if (recordUpdates)
            note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // Off by default, so that a test about awake, enable or start can compare the whole log after
    // several frames without an update and a late entry per frame in it. Turn it on before the
    // first frame that should be recorded.
    bool recordUpdates = false;

  private:
    // The name is read at the moment of the call, so the entry stays readable after the object is
    // gone.
    void note(const char* hook) { g_calls.push_back(object().name + "." + hook); }
};

// Gives the objects that got one hook, in call order. The cut is made from the end: "A1.late" with
// "late" loses 4 + 1 characters and leaves "A1", so a name may itself hold spaces or dots.
std::vector<std::string> callsOf(const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& c : g_calls)
        if (c.ends_with("." + hook))
            out.push_back(c.substr(0, c.size() - hook.size() - 1));
    return out;
}

/// Steps a frame and checks the order it ran in: the update and late phases' calls, and the
/// order the same as walking every scene again. Returns the full walks the frame made.
std::uint64_t stepAndExpectOrder(TestRuntime& rt, const char* what, const std::vector<std::string>& updates,
                                 const std::vector<std::string>& lates) {
    const std::uint64_t before = Engine::current().orderRebuilds();
    g_calls.clear();
    rt.stepFrame();
    // Taken before the comparison below, which forces a walk of its own that must not count as the
    // frame's.
    const std::uint64_t walks = Engine::current().orderRebuilds() - before;
    EXPECT_EQ(callsOf("update"), updates) << what;
    EXPECT_EQ(callsOf("late"), lates) << what;
    // Held as a copy, so that the rebuild after markOrderDirty cannot change the list it is
    // compared with.
    const std::vector<Behaviour*> kept = Engine::current().behaviourOrder();
    Engine::current().markOrderDirty();
    EXPECT_EQ(Engine::current().behaviourOrder(), kept) << what;
    return walks;
}

// A call that is not in the log gets the log's size, one past the last index.
// EXPECT_LT(indexOf(x), g_calls.size()) therefore means that x was called. When two calls are
// compared, a missing second one would also pass, so its presence needs its own check.
std::size_t indexOf(const std::string& call) {
    for (std::size_t i = 0; i < g_calls.size(); ++i)
        if (g_calls[i] == call)
            return i;
    return g_calls.size();
}

class Lifecycle : public testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    TestRuntime rt;
};

// The child under the first root tells a depth-first walk (A, A1, B) from one that goes level by
// level (A, B, A1).
void buildThree(Scene& s) {
    auto& a = s.createRoot("A");
    a.addBehaviour<Recorder>();
    auto& child = a.createChild("A1");
    child.addBehaviour<Recorder>();
    s.createRoot("B").addBehaviour<Recorder>();
}

} // namespace

TEST_F(Lifecycle, SceneLoadRunsEveryAwakeBeforeAnyStart) {
    SceneManager::registerScene("lifecycle-three", buildThree);
    ASSERT_TRUE(rt.loadScene("lifecycle-three"));
    rt.stepFrame();
    EXPECT_EQ(callsOf("awake"), (std::vector<std::string>{"A", "A1", "B"}));
    EXPECT_EQ(callsOf("start"), (std::vector<std::string>{"A", "A1", "B"}));
    // B is the last object to awake and A the first to start, so this one comparison covers all
    // the pairs between them.
    EXPECT_LT(indexOf("B.awake"), indexOf("A.start"));
    EXPECT_LT(indexOf("A.enable"), indexOf("A.start"));
}

TEST_F(Lifecycle, StartRunsBeforeTheFirstUpdateAndLateUpdatesFollowAllUpdates) {
    SceneManager::registerScene("lifecycle-updates", [](Scene& s) {
        s.createRoot("X").addBehaviour<Recorder>().recordUpdates = true;
        s.createRoot("Y").addBehaviour<Recorder>().recordUpdates = true;
    });
    rt.loadScene("lifecycle-updates");
    rt.stepFrame();
    // Awake and enable come as a pair per object, while start, update and late update each run
    // through all objects before the next phase begins. X.enable therefore precedes Y.awake, but
    // Y.start precedes X.update.
    const std::vector<std::string> expected{"X.awake", "X.enable", "Y.awake",  "Y.enable", "X.start",
                                            "Y.start", "X.update", "Y.update", "X.late",   "Y.late"};
    EXPECT_EQ(g_calls, expected);
}

/// Only a lateUpdate: it is in the late phase's list and not in the update phase's.
class LateOnly : public Behaviour {
  public:
    void lateUpdate() override { g_calls.push_back(object().name + ".late"); }
};

// A2x and B have no update, so the two phases keep different lists, and a moved subtree must land
// in the right place in both.
TEST_F(Lifecycle, MovingObjectsBehindTheirSiblingsMovesThemInEveryPhaseAsAFreshWalkWould) {
    SceneManager::registerScene("lifecycle-moves", [](Scene& s) {
        auto& a = s.createRoot("A");
        a.addBehaviour<Recorder>().recordUpdates = true;
        a.createChild("A1").addBehaviour<Recorder>().recordUpdates = true;
        auto& a2 = a.createChild("A2");
        a2.addBehaviour<Recorder>().recordUpdates = true;
        a2.createChild("A2x").addBehaviour<LateOnly>();
        a.createChild("A3"); // no behaviour at all
        s.createRoot("B").addBehaviour<LateOnly>();
        s.createRoot("C").addBehaviour<Recorder>().recordUpdates = true;
    });
    rt.loadScene("lifecycle-moves");
    // Runs the starts and the first updates, so that the cases below change an order already in
    // use.
    rt.stepFrame();

    // Each case starts from where the one before it left the tree.
    struct Case {
        const char* what;
        std::vector<const char*> moves; // each becomes the last of its siblings, in this order
        std::vector<std::string> updates, lates;
    };
    // Traced for the first case: A's children go from A1, A2, A3 to A2, A3, A1. The update list
    // then reads A, A2, A1, C, while the late list also takes A2x along behind A2. In the last
    // case A3 has no behaviour and A1 is already behind A2, so both lists stay as they were.
    const Case cases[] = {
        {"a child", {"A1"}, {"A", "A2", "A1", "C"}, {"A", "A2", "A2x", "A1", "B", "C"}},
        {"a root, then a child of it",
         {"A", "A2"},
         {"C", "A", "A1", "A2"},
         {"B", "C", "A", "A1", "A2", "A2x"}},
        {"a child, then another root",
         {"A1", "B"},
         {"C", "A", "A2", "A1"},
         {"C", "A", "A2", "A2x", "A1", "B"}},
        {"one without behaviours", {"A3", "A1"}, {"C", "A", "A2", "A1"}, {"C", "A", "A2", "A2x", "A1", "B"}},
    };
    for (const Case& c : cases) {
        for (const char* name : c.moves)
            SceneObject::findByName(name)->setAsLastSibling();
        // The number of walks is not checked here: these moves have to give the right order, by
        // whatever way the engine gets there.
        stepAndExpectOrder(rt, c.what, c.updates, c.lates);
    }
}

// The behaviours are added before the object enters the world, so a whole subtree with its hooks
// joins at once. The test checks both where it lands and whether the engine got there without a
// full walk.
TEST_F(Lifecycle, ObjectsMadeInPlayAreSplicedIntoTheOrderAsAFreshWalkWouldPlaceThem) {
    SceneManager::registerScene("lifecycle-joins", [](Scene& s) {
        auto& a = s.createRoot("A");
        a.addBehaviour<Recorder>().recordUpdates = true;
        auto& a1 = a.createChild("A1");
        a1.addBehaviour<Recorder>().recordUpdates = true;
        a1.createChild("A1x").addBehaviour<LateOnly>();
        a.createChild("A2"); // no behaviour: a pool's folder
        s.createRoot("B").addBehaviour<LateOnly>();
        s.createRoot("C").addBehaviour<Recorder>().recordUpdates = true;
    });
    rt.loadScene("lifecycle-joins");
    rt.stepFrame();

    // Made outside the world with its behaviour, then put in, as a pool or a spawner does.
    auto made = [](const char* name) {
        // Until spawn takes it over, the object belongs to this pointer and is in no scene.
        auto o = std::make_unique<SceneObject>(name);
        o->addBehaviour<Recorder>().recordUpdates = true;
        return o;
    };
    auto find = [](const char* name) { return SceneObject::findByName(name); };
    // Each case starts from where the one before it left the tree.
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> updates, lates;
        bool spliced; // false: the order had to be walked afresh
    };
    // A new object goes behind the last entry of its parent's subtree, and that entry can differ
    // between the phases. N3 under A1 follows A1x in the late list, but in the update list, where
    // A1x is absent, it follows A1 itself. N2 goes under A2, which has no entry, so its place
    // comes from the tree around it: after A1's subtree and before B.
    const Case cases[] = {
        {"a new root",
         [&] { SceneObject::spawn(made("N1")); },
         {"A", "A1", "C", "N1"},
         {"A", "A1", "A1x", "B", "C", "N1"},
         true},
        {"a new child of a folder (a pool growing)",
         [&] { SceneObject::spawn(made("N2"), find("A2")); },
         {"A", "A1", "N2", "C", "N1"},
         {"A", "A1", "A1x", "N2", "B", "C", "N1"},
         true},
        {"a new grandchild, behind a child that only has a late update",
         [&] { SceneObject::spawn(made("N3"), find("A1")); },
         {"A", "A1", "N3", "N2", "C", "N1"},
         {"A", "A1", "A1x", "N3", "N2", "B", "C", "N1"},
         true},
        {"two new siblings in one frame, and a root",
         [&] {
             // Both go under A2 before the next frame, so they must keep the order they were
             // spawned in, behind N2 from the earlier case. N6 lands at the very end as the newest
             // root.
             SceneObject::spawn(made("N4"), find("A2"));
             SceneObject::spawn(made("N5"), find("A2"));
             SceneObject::spawn(made("N6"));
         },
         {"A", "A1", "N3", "N2", "N4", "N5", "C", "N1", "N6"},
         {"A", "A1", "A1x", "N3", "N2", "N4", "N5", "B", "C", "N1", "N6"},
         true},
        {"a new object with children of its own, under a root",
         [&] {
             // The children are attached while P is still outside, so one spawn brings in three
             // behaviours. P2 has just a late update and must show up in the late list alone.
             auto p = made("P");
             p->addChild(made("P1"));
             p->createChild("P2").addBehaviour<LateOnly>();
             SceneObject::spawn(std::move(p), find("C"));
         },
         {"A", "A1", "N3", "N2", "N4", "N5", "C", "P", "P1", "N1", "N6"},
         {"A", "A1", "A1x", "N3", "N2", "N4", "N5", "B", "C", "P", "P1", "P2", "N1", "N6"},
         true},
        {"a new object, then an old one moved into it",
         [&] {
             // N1 leaves its place ahead of N6 and comes back behind Q, a parent that itself
             // joined in this frame. This mix of a join and a move is the one case here that
             // expects a full walk.
             SceneObject& q = SceneObject::spawn(made("Q"));
             find("N1")->setParent(&q);
         },
         {"A", "A1", "N3", "N2", "N4", "N5", "C", "P", "P1", "N6", "Q", "N1"},
         {"A", "A1", "A1x", "N3", "N2", "N4", "N5", "B", "C", "P", "P1", "P2", "N6", "Q", "N1"},
         false},
    };
    for (const Case& c : cases) {
        c.make();
        // No walk during the frame means that the kept order was patched in place. An order that
        // is right but was walked afresh still fails a case marked as spliced.
        EXPECT_EQ(stepAndExpectOrder(rt, c.what, c.updates, c.lates) == 0, c.spliced) << c.what;
    }
}

// A move takes the whole subtree along, and later cases rely on that: once B is under A1, it
// follows A1 wherever that goes. A2 and E have no behaviour, so moving them shows whether the
// engine looks at what lies below an object and not just at its own entries.
TEST_F(Lifecycle, MovingObjectsUnderNewParentsSplicesTheOrderToWhatAFreshWalkGives) {
    SceneManager::registerScene("lifecycle-reparent", [](Scene& s) {
        auto& a = s.createRoot("A");
        a.addBehaviour<Recorder>().recordUpdates = true;
        auto& a1 = a.createChild("A1");
        a1.addBehaviour<Recorder>().recordUpdates = true;
        a1.createChild("A1x").addBehaviour<LateOnly>();
        a.createChild("A2").createChild("A2y").addBehaviour<Recorder>().recordUpdates = true;
        a.createChild("E"); // no behaviour at all
        s.createRoot("B").addBehaviour<LateOnly>();
        auto& c = s.createRoot("C");
        c.addBehaviour<Recorder>().recordUpdates = true;
        c.createChild("C1").addBehaviour<Recorder>().recordUpdates = true;
    });
    rt.loadScene("lifecycle-reparent");
    rt.stepFrame();
    // It is declared after the scene is loaded and lives until the test returns, so A1 and what
    // hangs below it have an owner while they are out of the world.
    SceneObject outside("Outside"); // in no scene: what goes under it leaves the world

    // Each case starts from where the one before it left the tree.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> moves; // object, new parent (null: a root)
        std::vector<std::string> updates, lates;
        bool spliced; // false: the order had to be walked afresh
    };
    // A moved object becomes the last child of its new parent. In the first case A1 goes behind C1
    // under C and takes A1x along, so the late list ends C, C1, A1, A1x. When A1 later leaves the
    // world, it holds A1x with C1 under it, and B, so all of them drop out of both lists and come
    // back together with A1.
    const Case cases[] = {
        {"a child under another root",
         {{"A1", "C"}},
         {"A", "A2y", "C", "C1", "A1"},
         {"A", "A2y", "B", "C", "C1", "A1", "A1x"},
         true},
        {"a child made a root",
         {{"C1", nullptr}},
         {"A", "A2y", "C", "A1", "C1"},
         {"A", "A2y", "B", "C", "A1", "A1x", "C1"},
         true},
        {"a root under another's grandchild",
         {{"B", "A1"}},
         {"A", "A2y", "C", "A1", "C1"},
         {"A", "A2y", "C", "A1", "A1x", "B", "C1"},
         true},
        {"two at once, the second into the first",
         {{"C1", "A"}, {"A1", "C1"}},
         {"A", "A2y", "C1", "A1", "C"},
         {"A", "A2y", "C1", "A1", "A1x", "B", "C"},
         true},
        {"away and back in one frame, so last of its siblings",
         {{"A2", "C"}, {"A2", "A"}},
         {"A", "C1", "A1", "A2y", "C"},
         {"A", "C1", "A1", "A1x", "B", "A2y", "C"},
         true},
        {"a parent under its old child's new place",
         {{"A1", "C"}, {"C1", "A1x"}},
         {"A", "A2y", "C", "A1", "C1"},
         {"A", "A2y", "C", "A1", "A1x", "C1", "B"},
         true},
        {"one without behaviours",
         {{"E", "C"}},
         {"A", "A2y", "C", "A1", "C1"},
         {"A", "A2y", "C", "A1", "A1x", "C1", "B"},
         true},
        {"out of the world", {{"A1", "Outside"}}, {"A", "A2y", "C"}, {"A", "A2y", "C"}, false},
        {"back into it",
         {{"A1", "A"}},
         {"A", "A2y", "A1", "C1", "C"},
         {"A", "A2y", "A1", "A1x", "C1", "B", "C"},
         true},
    };
    for (const Case& c : cases) {
        // The moves of one case are made in the listed order with no frame between them, so the
        // second one starts from the tree the first one left.
        for (const auto& [name, parent] : c.moves) {
            SceneObject* o = SceneObject::findByName(name);
            // An object that has left the world is not found by name, so it is taken from under
            // Outside; the last case needs this for A1.
            if (!o)
                o = outside.findChild(name);
            ASSERT_NE(o, nullptr) << c.what << ": " << name;
            // Outside has to be matched by hand for the same reason: a lookup by name would give
            // null, and null here means making the object a root.
            SceneObject* p = !parent                                 ? nullptr
                             : std::string_view(parent) == "Outside" ? &outside
                                                                     : SceneObject::findByName(parent);
            o->setParent(p);
        }
        EXPECT_EQ(stepAndExpectOrder(rt, c.what, c.updates, c.lates) == 0, c.spliced) << c.what;
    }
}

TEST_F(Lifecycle, ActivationReachesChildrenThroughTheParentEveryTime) {
    SceneManager::registerScene("lifecycle-three", buildThree);
    rt.loadScene("lifecycle-three");
    rt.stepFrame();
    SceneObject* a = SceneObject::findByName("A");
    ASSERT_NE(a, nullptr);
    SceneObject* a1 = a->child(0);
    g_calls.clear();

    a->setActive(false);
    // The parent is told first, then the child, although the switch was made on the parent alone.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.disable", "A1.disable"}));
    EXPECT_FALSE(a1->activeInHierarchy());
    // The child's own switch is untouched by the parent's, which is why it could come back with
    // the parent.
    EXPECT_TRUE(a1->activeSelf());

    g_calls.clear();
    a1->setActive(false); // switching a child off under an inactive parent calls nothing
    EXPECT_TRUE(g_calls.empty());
    a->setActive(true);
    // A1 stays quiet because its own switch went off in the meantime; the parent coming back does
    // not turn it on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.enable"}));
    a1->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.enable", "A1.enable"}));
}

TEST_F(Lifecycle, AwakeWaitsUntilTheObjectIsFirstActiveAndStartsOnlyOnce) {
    rt.stepFrame();
    auto object = std::make_unique<SceneObject>("Late");
    // Switched off before it is spawned, so the object enters the world without ever having been
    // active.
    object->setActive(false);
    object->addBehaviour<Recorder>();
    SceneObject& late = SceneObject::spawn(std::move(object));
    rt.stepFrame();
    EXPECT_TRUE(g_calls.empty());

    late.setActive(true);
    // Both calls come from within setActive, with no frame needed, and awake comes before enable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Late.awake", "Late.enable"}));
    rt.stepFrame();
    late.setActive(false);
    late.setActive(true);
    rt.stepFrame();
    EXPECT_EQ(callsOf("awake").size(), 1u);
    EXPECT_EQ(callsOf("start").size(), 1u);
    // Enable follows each switch-on, so it is counted twice, while awake and start stay at one
    // across the same two switches.
    EXPECT_EQ(callsOf("enable").size(), 2u);
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButNeitherEnablesNorStarts) {
    auto object = std::make_unique<SceneObject>("Off");
    object->addBehaviour<Recorder>().setEnabled(false);
    SceneObject& off = SceneObject::spawn(std::move(object));
    rt.stepFrames(2);
    // Awake depends on the object being active, not on the behaviour's own switch, so it comes
    // even though the behaviour is disabled. Two frames go by to show that no start follows.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Off.awake"}));
    off.getBehaviour<Recorder>()->setEnabled(true);
    rt.stepFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Off.awake", "Off.enable", "Off.start"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    // Static because a member function of a local class cannot use an automatic variable of the
    // function around it.
    static bool readableAfterDestroy = false;
    class SelfDestroyer : public Behaviour {
      public:
        void update() override {
            // A Ref reads as null once its object is gone, so it can be asked after destroy
            // without touching freed memory.
            Ref<SceneObject> self(&object());
            SceneObject::destroy(&object());
            readableAfterDestroy = self.get() != nullptr;
        }
    };
    auto& o = SceneObject::spawn(std::make_unique<SceneObject>("Doomed"));
    o.addBehaviour<Recorder>();
    auto& killer = o.addBehaviour<SelfDestroyer>();
    Ref<SceneObject> ref(&o);
    // The behaviour goes together with its object, so a Ref to it must turn null as well.
    Ref<SelfDestroyer> behaviourRef(&killer);
    rt.stepFrame();
    EXPECT_TRUE(readableAfterDestroy); // removal waits for the end of the frame
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviourRef);
    EXPECT_EQ(callsOf("disable"), std::vector<std::string>{"Doomed"});
    EXPECT_EQ(callsOf("destroy"), std::vector<std::string>{"Doomed"});
    EXPECT_EQ(SceneObject::findByName("Doomed"), nullptr);
}

TEST_F(Lifecycle, SingleLoadDestroysAllButKeptObjects) {
    SceneManager::registerScene("lifecycle-first", [](Scene& s) {
        s.createRoot("Kept").addBehaviour<Recorder>();
        s.createRoot("Dropped").addBehaviour<Recorder>();
    });
    SceneManager::registerScene("lifecycle-second",
                                [](Scene& s) { s.createRoot("Fresh").addBehaviour<Recorder>(); });
    rt.loadScene("lifecycle-first");
    SceneObject* kept = SceneObject::findByName("Kept");
    Ref<SceneObject> keptRef(kept);
    Ref<SceneObject> droppedRef(SceneObject::findByName("Dropped"));
    // Has to come before the load below, which decides by this mark what is left alone.
    kept->dontDestroyOnLoad();
    rt.stepFrame();

    // The call reports that the scene is known and the load accepted; the results are checked
    // after a frame has run.
    ASSERT_TRUE(SceneManager::loadScene("lifecycle-second"));
    rt.stepFrame();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_NE(SceneObject::findByName("Fresh"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "lifecycle-second");
    // Kept must not be destroyed and made anew: a destroy entry for it would show up here even if
    // an object of that name still existed.
    EXPECT_EQ(callsOf("destroy"), std::vector<std::string>{"Dropped"});
    EXPECT_TRUE(rt.logged("loading scene \"lifecycle-second\""));
}

namespace {
/// Reacts to its switch-off as play would: wakes `target` and makes a new object. Notes whether
/// its scene was being torn down.
class Reactor : public Behaviour {
  public:
    // A Ref, since the target may be destroyed before this object is switched off; it then reads
    // as null and the wake-up is skipped.
    Ref<SceneObject> target;
    void onDisable() override {
        // Noted before the reactions, so the entry is there whatever they do. The suffix tells a
        // switch-off in play from one during teardown.
        g_calls.push_back(object().name + (object().isUnloading() ? ".unloading" : ".playing"));
        if (target)
            target->setActive(true);
        SceneObject::spawn(std::make_unique<SceneObject>("Late")).addBehaviour<Recorder>();
    }
};

// The sleeper is built first because the reactor needs its address, and it is switched off so that
// there is something to wake.
void buildReacting(Scene& s) {
    SceneObject& sleeper = s.createRoot("Sleeper");
    sleeper.addBehaviour<Recorder>();
    sleeper.setActive(false);
    s.createRoot("Reactor").addBehaviour<Reactor>().target = &sleeper;
}

// Awake and enable are both looked at, because an object that has already had its awake would show
// just an enable when woken.
bool anyWoke() {
    return !callsOf("awake").empty() || !callsOf("enable").empty();
}
} // namespace

TEST_F(Lifecycle, ASceneTornDownByALoadWakesNothingAndItsObjectsKnowIt) {
    SceneManager::registerScene("lifecycle-reacting", buildReacting);
    SceneManager::registerScene("lifecycle-after",
                                [](Scene& s) { s.createRoot("Fresh").addBehaviour<Recorder>(); });
    rt.loadScene("lifecycle-reacting");
    rt.stepFrame();

    // In play the reaction runs: the sleeper wakes and the new object joins.
    SceneObject* reactor = SceneObject::findByName("Reactor");
    reactor->setActive(false);
    EXPECT_LT(indexOf("Reactor.playing"), g_calls.size());
    // The order follows Reactor::onDisable, which wakes its target first and spawns the new object
    // after that.
    EXPECT_EQ(callsOf("enable"), (std::vector<std::string>{"Sleeper", "Late"}));
    // Puts the scene back as it was, with the sleeper off and the reactor on. Without this, the
    // teardown would have no reactor to switch off and no sleeper to wake, and the checks below
    // would prove nothing.
    SceneObject::findByName("Sleeper")->setActive(false);
    reactor->setActive(true);
    g_calls.clear();

    ASSERT_TRUE(SceneManager::loadScene("lifecycle-after"));
    rt.stepFrame();
    EXPECT_LT(indexOf("Reactor.unloading"), g_calls.size());
    // The reactor spawns another Late object during the teardown. Its Recorder would log an awake
    // here if the engine let it wake, and so would the sleeper an enable below.
    EXPECT_EQ(callsOf("awake"), std::vector<std::string>{"Fresh"});
    EXPECT_EQ(callsOf("enable"), std::vector<std::string>{"Fresh"});
    EXPECT_FALSE(SceneObject::findByName("Fresh")->isUnloading());
    // What the teardown made went with the scene it was made in.
    for (const auto& scene : rt.engine().scenes())
        EXPECT_EQ(scene->findRoot("Late"), nullptr) << scene->name();
}

TEST_F(Lifecycle, QuittingWakesNothingEitherAndReachesTheKeptObjects) {
    SceneManager::registerScene("lifecycle-reacting", [](Scene& s) {
        buildReacting(s);
        SceneObject& keptSleeper = s.createRoot("Kept Sleeper");
        keptSleeper.addBehaviour<Recorder>();
        keptSleeper.setActive(false);
        SceneObject& kept = s.createRoot("Kept Reactor");
        kept.addBehaviour<Reactor>().target = &keptSleeper;
    });
    rt.loadScene("lifecycle-reacting");
    // The kept pair ends last, after the level: its target is still there to be woken.
    for (const char* name : {"Kept Sleeper", "Kept Reactor"})
        rt.engine().activeScene().findRoot(name)->dontDestroyOnLoad();
    rt.stepFrame();
    // The awakes and enables from loading the scene are in the log and would make anyWoke true.
    g_calls.clear();

    rt.engine().shutdown();
    // Shows that both reactors did run their reactions during shutdown, so the check for woken
    // objects is not passed by default.
    EXPECT_LT(indexOf("Reactor.unloading"), g_calls.size());
    EXPECT_LT(indexOf("Kept Reactor.unloading"), g_calls.size());
    EXPECT_FALSE(anyWoke());
}

TEST_F(Lifecycle, UnknownSceneIsLoggedAndRefused) {
    SceneManager::registerScene("lifecycle-three", buildThree);
    rt.loadScene("lifecycle-three");
    EXPECT_FALSE(SceneManager::loadScene("No Such Scene"));
    // The async form refuses at once with null, not with a load that never finishes.
    EXPECT_EQ(SceneManager::loadSceneAsync("No Such Scene"), nullptr);
    rt.stepFrame();
    // A frame has gone by, so a load still waiting to happen would have replaced the scene by now.
    EXPECT_EQ(SceneManager::activeSceneName(), "lifecycle-three");
    EXPECT_TRUE(rt.logged("unknown scene \"No Such Scene\""));
}

TEST_F(Lifecycle, AsyncLoadReportsProgressAndWaitsForActivation) {
    SceneManager::registerScene("lifecycle-three", buildThree);
    int loadedEvents = 0;
    // The name is compared so that some other scene being loaded does not count.
    const int listener = SceneManager::addLoadedListener([&](Scene& s) {
        if (s.name() == "lifecycle-three")
            ++loadedEvents;
    });
    auto load = SceneManager::loadSceneAsync("lifecycle-three");
    ASSERT_NE(load, nullptr);
    // Set before the first frame, so that the load cannot activate the scene while it is being
    // watched.
    load->allowSceneActivation = false;
    float last = load->progress();
    // Twice the frames an async load takes, so the load is surely held back by the flag and not
    // just unfinished.
    for (int i = 0; i < SceneManager::kAsyncLoadFrames * 2; ++i) {
        rt.stepFrame();
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    // Progress stops at 0.9 while activation is withheld; a loading screen that waits for 1 before
    // allowing it would wait for good.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(loadedEvents, 0);

    load->allowSceneActivation = true;
    rt.stepFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_NE(SceneObject::findByName("A1"), nullptr);
    // The listener holds a reference to loadedEvents, a local of this test, so it must not stay
    // registered after the test returns.
    SceneManager::removeLoadedListener(listener);
}

TEST_F(Lifecycle, LookupsFindActiveObjectsByTagNameAndType) {
    auto& player = SceneObject::spawn(std::make_unique<SceneObject>("Hero"));
    player.tag = "Player";
    auto& gun = player.createChild("Gun");
    gun.addBehaviour<Recorder>();
    auto& hidden = SceneObject::spawn(std::make_unique<SceneObject>("Hidden"));
    hidden.tag = "Player";
    hidden.setActive(false);

    // Two objects carry the tag, but Hidden is inactive, so the answer is not a matter of which
    // comes first.
    EXPECT_EQ(SceneObject::findWithTag("Player"), &player);
    EXPECT_EQ(SceneObject::findByName("Gun"), &gun);
    EXPECT_EQ(SceneObject::findByName("Hidden"), nullptr);
    EXPECT_EQ(player.find("Gun"), &gun);
    EXPECT_EQ(&gun.root(), &player);
    // The search starts at the object itself, so gun's own Recorder is found although no parent
    // has one.
    EXPECT_EQ(gun.getBehaviourInParent<Recorder>(), gun.getBehaviour<Recorder>());
    EXPECT_EQ(SceneObject::findObjectOfType<Recorder>(), gun.getBehaviour<Recorder>());
    player.setActive(false);
    // Gun's own switch is still on: being under an inactive parent is enough to hide it from the
    // lookup.
    EXPECT_EQ(SceneObject::findObjectOfType<Recorder>(), nullptr);
    // Passing true takes in inactive objects too.
    EXPECT_NE(SceneObject::findObjectOfType<Recorder>(true), nullptr);
}

// Starts from an empty vector on each call, because findAllWithTag adds to what it is given and
// does not clear it.
std::vector<std::string> namesTagged(std::string_view tag) {
    std::vector<SceneObject*> found;
    SceneObject::findAllWithTag(tag, found);
    std::vector<std::string> names;
    for (const SceneObject* o : found)
        names.push_back(o->name);
    return names;
}

// Covers the ways a kept answer can go stale: activation, retagging, reordering, reparenting,
// destroying and spawning.
TEST_F(Lifecycle, AllTaggedAreFoundInTheOrderOfTheSceneAfterEveryKindOfChange) {
    // The answer is kept between changes: each change below must show in the very next lookup.
    auto root = [](const char* name, const char* tag) -> SceneObject& {
        auto& o = SceneObject::spawn(std::make_unique<SceneObject>(name));
        o.tag = tag;
        return o;
    };
    SceneObject& a = root("A", "Enemy");
    SceneObject& p = root("P", "Untagged");
    SceneObject& b = p.createChild("B");
    b.tag = "Enemy";
    SceneObject& c = p.createChild("C");
    c.tag = "Enemy";
    SceneObject& q = root("Q", "Untagged");
    q.createChild("D").tag = "Enemy";
    SceneObject& d = *q.child(0);
    SceneObject& e = root("E", "Coin");
    using Names = std::vector<std::string>;
    EXPECT_EQ(namesTagged("Enemy"), (Names{"A", "B", "C", "D"}));
    // With nothing changed in between, this second call should get the same list from what was
    // kept.
    EXPECT_EQ(namesTagged("Enemy"), (Names{"A", "B", "C", "D"})) << "asked again, unchanged";
    EXPECT_EQ(namesTagged("Nobody"), Names{});

    struct Step {
        const char* change;
        std::function<void()> make;
        Names enemies;
    };
    // Each step starts from the tree the one before it left. B's own switch goes off in the first,
    // so when its parent comes back on, C returns and B does not. A later takes D along as its
    // child: keeping A across scenes moves both ahead of E, and tagging A away leaves D in the
    // list.
    const Step steps[] = {
        {"a tagged object switched off", [&] { b.setActive(false); }, {"A", "C", "D"}},
        {"its untagged parent switched off", [&] { p.setActive(false); }, {"A", "D"}},
        {"the parent back on", [&] { p.setActive(true); }, {"A", "C", "D"}},
        {"a coin retagged", [&] { e.tag = "Enemy"; }, {"A", "C", "D", "E"}},
        {"a root made the last", [&] { a.setAsLastSibling(); }, {"C", "D", "E", "A"}},
        {"moved under another parent", [&] { d.setParent(&a); }, {"C", "E", "A", "D"}},
        {"destroyed",
         [&] {
             // Destroying waits for the end of the frame, so a frame has to run before C is out of
             // the list.
             SceneObject::destroy(&c);
             rt.stepFrame();
         },
         {"E", "A", "D"}},
        {"kept across scenes (walked first)", [&] { a.dontDestroyOnLoad(); }, {"A", "D", "E"}},
        {"a new one spawned", [&] { root("F", "Enemy"); }, {"A", "D", "E", "F"}},
        {"one tagged away", [&] { a.tag = "Boss"; }, {"D", "E", "F"}},
    };
    for (const Step& step : steps) {
        step.make();
        EXPECT_EQ(namesTagged("Enemy"), step.enemies) << step.change;
    }
    EXPECT_EQ(namesTagged("Coin"), Names{}) << "no coin is left";
    EXPECT_EQ(namesTagged("Boss"), Names{"A"});

    std::vector<SceneObject*> out{&q};
    SceneObject::findAllWithTag("Boss", out);
    EXPECT_EQ(out, (std::vector<SceneObject*>{&q, &a})) << "the found are added after what was there";
}

// Four roots in the order R1, R2, Spawner, R3 put recorders on both sides of the one that changes
// the order while it is being walked. A skipped or doubled call would show in the update list.
TEST_F(Lifecycle, ObjectsMadeAndLookedUpDuringUpdateLeaveThatUpdateWhole) {
    // A spawner that, in its update, makes an object and looks a behaviour up: the phase must go
    // on over the order it started with, calling every other behaviour exactly once.
    class Spawner : public Behaviour {
      public:
        void update() override {
            // Under the first object, so the new behaviour lands in the middle of the order.
            auto& o = SceneObject::findByName("R1")->createChild("Spawned");
            o.addBehaviour<Recorder>().recordUpdates = true;
            // The lookup and the count below ask for the order in the middle of the phase, right
            // after it was changed, which is when the engine might replace the list it is going
            // over.
            found = SceneObject::findObjectOfType<Recorder>() != nullptr;
            seen = Engine::current().behaviourOrder().size();
        }
        bool found = false;
        std::size_t seen = 0;
    };
    for (const char* name : {"R1", "R2"})
        SceneObject::spawn(std::make_unique<SceneObject>(name)).addBehaviour<Recorder>().recordUpdates = true;
    auto& spawner = SceneObject::spawn(std::make_unique<SceneObject>("Spawner")).addBehaviour<Spawner>();
    SceneObject::spawn(std::make_unique<SceneObject>("R3")).addBehaviour<Recorder>().recordUpdates = true;
    // The spawner runs in this frame as well, so one object named Spawned is ready to update in
    // the next one, and that next frame adds a second.
    rt.stepFrame();
    g_calls.clear();
    rt.stepFrame();
    EXPECT_TRUE(spawner.found);
    // Spawned appears once: it is the object from the first frame. R3 comes after the spawner in
    // the order, so its entry shows that the phase went on to the end.
    EXPECT_EQ(callsOf("update"), (std::vector<std::string>{"R1", "Spawned", "R2", "R3"}));
    // The object spawned this frame waits for its start: it is not in this frame's late steps.
    EXPECT_EQ(callsOf("late"), (std::vector<std::string>{"R1", "Spawned", "R2", "R3"}));
}

namespace {
struct Idle : Behaviour {};
struct Mover : Behaviour {
    int updates = 0;
    void update() override { ++updates; }
};
struct FastMover : Mover {}; // inherits its base's update
struct Hidden : Behaviour {
  private:
    // Being private does not stop the engine from calling it through the base class, so it must
    // not hide it from hooksOf either.
    void lateUpdate() override {} // a private override still counts
};
struct Toucher : Behaviour {
    void onCollisionStay(const Collision&) override {}
};
} // namespace

// The flags are worked out from the class alone at compile time, so a mistake there breaks the
// build. The lines after them check that a behaviour added to an object reports the same.
TEST(Hooks, AClassUsesExactlyTheHooksItOrABaseOverrides) {
    static_assert(Behaviour::hooksOf<Idle>() == 0);
    static_assert(Behaviour::hooksOf<Mover>() == Behaviour::kUpdate);
    // FastMover declares nothing itself, so comparing with its own members would miss the update
    // it gets from Mover.
    static_assert(Behaviour::hooksOf<FastMover>() == Behaviour::kUpdate);
    static_assert(Behaviour::hooksOf<Hidden>() & Behaviour::kLateUpdate);
    static_assert(Behaviour::hooksOf<Toucher>() == Behaviour::kOnCollisionStay);
    TestRuntime rt;
    SceneObject& o = SceneObject::spawn(std::make_unique<SceneObject>("O"));
    EXPECT_EQ(o.addBehaviour<Idle>().hooks(), 0);
    EXPECT_TRUE(o.addBehaviour<FastMover>().uses(Behaviour::kUpdate));
}

TEST(Hooks, BehavioursWithoutAHookKeepTheOrderOfThoseWithIt) {
    TestRuntime rt;
    std::vector<std::string> log;
    struct Named : Behaviour {
        // The behaviour is given the address because a local class cannot reach the test's own
        // log, an automatic variable.
        std::vector<std::string>* log = nullptr;
        std::string name;
        void update() override { log->push_back(name); }
    };
    SceneObject& root = SceneObject::spawn(std::make_unique<SceneObject>("Root"));
    auto add = [&](SceneObject& o, const char* name) {
        auto& b = o.addBehaviour<Named>();
        b.log = &log;
        b.name = name;
    };
    add(root, "a");
    // Idle behaviours sit between the recorded ones on both objects, so leaving them out of the
    // update list must not shift the others.
    root.addBehaviour<Idle>();
    SceneObject& child = root.createChild("Child");
    child.addBehaviour<Idle>();
    add(child, "b");
    add(root, "c"); // added later, but its object comes before the child
    rt.stepFrame();
    rt.stepFrame();
    // Objects come in tree order, and within one object behaviours come in the order they were
    // added: the root's a and c, then the child's b. The second frame repeats the three to show
    // that the order holds.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "a", "c", "b"}));
}
