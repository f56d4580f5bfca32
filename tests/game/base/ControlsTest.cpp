/*
 * Checks key bindings, pad input and comfort options against a fresh settings store. A binding is
 * kept as a number under its action's "Key ..." entry, and no entry means the default key; tests
 * look it up both ways, from action to key and from key to action. Pad input is injected and then
 * taken in by beginFrame. That input state is static and outlives a test, so the pad tests reset
 * it before they start and after they finish.
 */
#include "game/Controls.h"

#include "game/Comfort.h"
#include "platform/core/Settings.h"
#include "platform/input/Gamepad.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using game::Comfort;
using game::GameAction;
using game::GameInput;
using game::KeyBindings;
using platform::Key;
using platform::Settings;

namespace {
class Bindings : public testing::Test {
  protected:
    platform::TestRuntime rt; // a fresh data directory and settings store
};
} // namespace

TEST_F(Bindings, EveryActionStartsOnItsDefaultKeyAndNoTwoShareOne) {
    struct Case {
        GameAction action;
        Key key;
        const char* settingsKey;
    } cases[] = {
        {GameAction::left, Key::A, "Key Left"},       {GameAction::right, Key::D, "Key Right"},
        {GameAction::jump, Key::W, "Key Jump"},       {GameAction::switchWeapon, Key::Tab, "Key Switch"},
        {GameAction::reload, Key::R, "Key Reload"},   {GameAction::pause, Key::Escape, "Key Pause"},
        {GameAction::grenade, Key::Q, "Key Grenade"}, {GameAction::mine, Key::E, "Key Mine"},
        {GameAction::shield, Key::F, "Key Shield"},
    };
    // Makes the test fail when an action is added without a row in the table.
    ASSERT_EQ(std::size(cases), KeyBindings::kActions.size());
    for (const Case& c : cases) {
        EXPECT_EQ(KeyBindings::key(c.action), c.key) << c.settingsKey;
        EXPECT_EQ(KeyBindings::settingsKey(c.action), c.settingsKey);
        // A key leads back to a single action, so if two actions shared a default key, one of
        // their rows would fail here.
        EXPECT_EQ(KeyBindings::actionOf(c.key), c.action) << c.settingsKey;
    }
}

TEST_F(Bindings, ABindingIsKeptInTheStoreAndReadBackAfterALoad) {
    ASSERT_EQ(KeyBindings::bind(GameAction::jump, Key::Space), KeyBindings::BindResult::bound);
    EXPECT_EQ(Settings::getInt("Key Jump"), static_cast<int>(Key::Space));
    // No save is asked for between bind and load, so callers of bind need none either.
    platform::TestAccess::resetSettings();
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::W); // forgotten in memory...
    Settings::load();
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::Space); // ...and read back from the file
    // Moving jump to Space frees W, and no action answers to it any more.
    EXPECT_FALSE(KeyBindings::actionOf(Key::W).has_value());
}

TEST_F(Bindings, AKeyHeldByAnotherActionIsRefusedAndNothingChanges) {
    // Starts as an action other than the expected one, so the check below proves that bind filled
    // it in.
    GameAction holder = GameAction::left;
    EXPECT_EQ(KeyBindings::bind(GameAction::jump, Key::D, &holder), KeyBindings::BindResult::alreadyBound);
    EXPECT_EQ(holder, GameAction::right);
    EXPECT_EQ(KeyBindings::key(GameAction::jump), Key::W);
    EXPECT_EQ(KeyBindings::key(GameAction::right), Key::D);
    EXPECT_FALSE(Settings::hasKey("Key Jump"));
    // Its own key again is no conflict; the window's fullscreen key is never the game's.
    EXPECT_EQ(KeyBindings::bind(GameAction::jump, Key::W), KeyBindings::BindResult::bound);
    EXPECT_EQ(KeyBindings::bind(GameAction::jump, Key::F11), KeyBindings::BindResult::reserved);
}

TEST_F(Bindings, ResetToDefaultsUndoesEveryBinding) {
    KeyBindings::bind(GameAction::left, Key::J);
    KeyBindings::bind(GameAction::shield, Key::K);
    KeyBindings::resetToDefaults();
    EXPECT_EQ(KeyBindings::key(GameAction::left), Key::A);
    EXPECT_EQ(KeyBindings::key(GameAction::shield), Key::F);
    // Reset removes the entries instead of storing the defaults, so the store looks as it did
    // before the first binding.
    EXPECT_FALSE(Settings::hasKey("Key Left"));
}

TEST_F(Bindings, AStoredValueThatIsNoKeyFallsBackToTheDefaultWithALogLine) {
    // Written straight to the store, past the checks in bind, as a damaged settings file would
    // have it.
    Settings::setInt("Key Reload", 99999);
    EXPECT_EQ(KeyBindings::key(GameAction::reload), Key::R);
    EXPECT_TRUE(rt.logged("Key Reload"));
}

TEST_F(Bindings, TheRightStickAimsOnlyPastItsDeadZone) {
    platform::Input::reset();
    struct Case {
        // The stick's lengths are about 0.28, 0.29, 0.31 and 0.9, which puts the edge of the dead
        // zone between 0.29 and 0.31.
        float x, y;
        bool aims;
    } cases[] = {{0.2f, 0.2f, false}, {0.29f, 0.0f, false}, {0.31f, 0.0f, true}, {0.0f, -0.9f, true}};
    for (const Case& c : cases) {
        // Both axes are set in each case, so nothing is left over from the one before, and
        // beginFrame must follow for the new values to be read.
        platform::Gamepad::injectAxis(platform::PadAxis::rightX, c.x);
        platform::Gamepad::injectAxis(platform::PadAxis::rightY, c.y);
        platform::Gamepad::beginFrame();
        const auto dir = GameInput::aimDirection();
        EXPECT_EQ(dir.has_value(), c.aims) << c.x << "," << c.y;
        if (dir) {
            EXPECT_NEAR(dir->x * dir->x + dir->y * dir->y, 1.0f, 1e-5f); // the length never matters
        }
    }
    platform::Input::reset();
}

TEST_F(Bindings, ComfortSettingsHaveTheirDefaultsAndClampWhatIsStored) {
    EXPECT_FLOAT_EQ(Comfort::shake(), 1.0f);
    EXPECT_FLOAT_EQ(Comfort::hitFlash(), 1.0f);
    EXPECT_TRUE(Comfort::holdToFire());
    EXPECT_FALSE(Comfort::aimAssist());
    EXPECT_FALSE(Comfort::safeColours());
    EXPECT_TRUE(Comfort::pauseOnFocusLoss());
    // The options are stored as percentages and limited when read: 250 counts as 100 and gives
    // 1.0, -5 counts as 0, and 40 gives 0.4.
    Settings::setInt(Comfort::kShakeKey, 250);
    EXPECT_FLOAT_EQ(Comfort::shake(), 1.0f);
    Settings::setInt(Comfort::kShakeKey, -5);
    EXPECT_FLOAT_EQ(Comfort::shake(), 0.0f);
    Comfort::setPercent(Comfort::kHitFlashKey, 40);
    EXPECT_FLOAT_EQ(Comfort::hitFlash(), 0.4f);
    // The safe palette moves health and damage off red.
    EXPECT_EQ(Comfort::healthColor(), platform::Color::hex(0xe5484d));
    // The colours are worked out on each call, so the switch shows at once without a reload.
    Comfort::setSwitch(Comfort::kSafeColoursKey, true);
    EXPECT_EQ(Comfort::healthColor(), platform::Color::hex(0x56b4e9));
    EXPECT_EQ(Comfort::damageColor(), platform::Color::hex(0xe69f00));
}

TEST_F(Bindings, ThePadControlAPromptNamesPressesItsActionAndNoOther) {
    for (GameAction action : KeyBindings::kActions) {
        // Releases the control from the previous pass. The beginFrame after it makes a frame with
        // nothing held, so the control injected next goes from up to down.
        platform::Input::reset();
        platform::Gamepad::beginFrame();
        const GameInput::PadControl control = GameInput::padControl(action);
        // An action sits either on a button or on a trigger, and the test takes a trigger to mean
        // the left one; an action on the right trigger would need its own branch here.
        if (control.trigger)
            platform::Gamepad::injectAxis(platform::PadAxis::leftTrigger, 1.0f);
        else
            platform::Gamepad::injectButton(control.button, true);
        platform::Gamepad::beginFrame();
        EXPECT_TRUE(GameInput::pressed(action)) << KeyBindings::label(action) << " " << control.glyph;
        // Nine actions with eight others each make 72 checks that no pad control is shared.
        for (GameAction other : KeyBindings::kActions) {
            if (other != action) {
                EXPECT_FALSE(GameInput::pressed(other))
                    << control.glyph << " also presses " << KeyBindings::label(other);
            }
        }
    }
    platform::Input::reset();
}
