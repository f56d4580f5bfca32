// A headless run with the five long-lived stores made as the start-up scene makes them, in a
// fresh data directory, plus small helpers to build screens by hand in tests.
#pragma once

#include "game/content/StartupScene.h"
#include "game/flow/PopupWindow.h"
#include "game/profile/ProfileFile.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace screentest {

class StoresFixture : public testing::Test {
  protected:
    void SetUp() override {
        game::loadDefaultConfigIfNeeded();
        platform::SceneManager::registerScene("Stores Test",
                                              [](platform::Scene& scene) { game::addProfileStores(scene); });
        ASSERT_TRUE(rt.loadScene("Stores Test"));
        rt.stepFrame();
    }

    platform::SceneObject& spawn(const char* name) {
        return platform::SceneObject::spawn(std::make_unique<platform::SceneObject>(name));
    }
    static platform::UiText& text(platform::SceneObject& parent, const char* name, const char* initial = "") {
        return parent.createChild(name).addBehaviour<platform::UiText>(initial);
    }

    /// A popup window laid out as the game's (backdrop, message window with its text as child 1).
    game::PopupWindow& popup() {
        platform::SceneObject& root = spawn("Popup Window");
        root.createChild("Backdrop").setActive(false);
        platform::SceneObject& message = root.createChild("Message Window");
        message.createChild("Title");
        m_message = &text(message, "Message");
        message.setActive(false);
        return root.addBehaviour<game::PopupWindow>();
    }
    /// The message the popup shows now, empty while its window is closed.
    std::string shown() const {
        if (!m_message || !m_message->object().activeInHierarchy())
            return "";
        return m_message->text();
    }

    platform::TestRuntime rt;

  private:
    platform::UiText* m_message = nullptr;
};

} // namespace screentest
