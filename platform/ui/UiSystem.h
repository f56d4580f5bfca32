// The UI's part of the frame: at the start of each frame it advances tweens and turns touches
// into button presses and clicks; when the display draws, it draws every canvas over the world
// (and the frame rate with --show-fps). It also answers the hit test: the topmost active element
// under a screen point.
//
// Clicks: a touch that begins on a button presses it; ending on the same button clicks it.
// The element under the finger decides: a text or image inside a button belongs to that button
// (the nearest UiButton up the hierarchy, below the canvas).
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Canvas;
class Display;
class SceneObject;
class UiButton;
class UiElement;
class UiText;

struct UiHit {
    SceneObject* object = nullptr;
    UiElement* element = nullptr;
    /// The layer of the element's object (the UI's own is Layers::kUI, named "UI").
    int layer = 0;
    explicit operator bool() const { return object != nullptr; }
};

class UiSystem : public System, public Overlay {
  public:
    /// `display` may be null (tests of clicks and tweens need no drawing).
    explicit UiSystem(Display* display = nullptr);
    ~UiSystem() override;

    static UiSystem* current();

    /// The topmost active raycast target at `screenPoint`.
    UiHit hitTest(Vec2 screenPoint) const;
    /// True when any UI element is under the point.
    bool isPointerOverUi(Vec2 screenPoint) const { return static_cast<bool>(hitTest(screenPoint)); }

    /// Clicks the button of the object at `path` ("Canvas/Panel/Play": a root object's name, then
    /// names below it) as a finger would, ignoring what covers it. False (logged) when there is
    /// no such active object, it has no button, or the button is not interactable.
    bool clickPath(std::string_view path);
    static SceneObject* findPath(std::string_view path);

    bool showFps = false;

    void beginFrame() override;
    void drawOverlay(Batch& batch) override;

  private:
    template <class F> void forEachElement(F&& visit) const;
    template <class F> void visit(SceneObject& o, F& f) const;
    void handleTouches();
    void drawObject(SceneObject& o, struct UiDrawContext& ctx);
    void drawFps(Batch& batch, struct UiDrawContext& ctx);

    Display* m_display;
    Ref<UiButton> m_hovered;
    std::array<Ref<UiButton>, Input::kMaxTouches> m_pressed{};
    std::array<int, Input::kMaxTouches> m_pressedFinger{};
    int m_pressedCount = 0;
    std::unique_ptr<UiText> m_fpsText; // owned: drawn over the frame, in no scene
    std::vector<Canvas*> m_canvasScratch;
};

} // namespace platform
