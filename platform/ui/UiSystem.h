// The UI's part of the frame: at the start of each frame it advances tweens and turns touches
// into button presses and clicks; when the display draws, it draws every canvas over the world
// (and the frame rate with --show-fps). It also answers the hit test: the topmost active element
// under a screen point.
//
// Clicks: a touch that begins on a button presses it; ending on the same button clicks it.
// The element under the finger decides: a text or image inside a button belongs to that button
// (the nearest UiButton up the hierarchy, below the canvas).
//
// Navigation without a pointer: Tab and Shift+Tab step through the focusable buttons in
// hierarchy order, the arrow keys and the d-pad move to the nearest one that way, Enter, Space
// and the pad's A click the focused one. A button covered by another element at its centre (a
// page under a popup) cannot take the focus. The focus ring shows from the first navigation key
// until a finger or the mouse is used again.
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
class Scene;
class Display;
class SceneObject;
class UiButton;
class UiElement;
class UiImage;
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

    /// The topmost active raycast target at `screenPoint`. Around a button's face the hit area is
    /// grown to minimumHitSize; a point on something drawn above the button, or on another
    /// button, stays theirs, and where grown areas meet the nearest face takes the touch.
    UiHit hitTest(Vec2 screenPoint) const;
    /// A button's face takes touches over at least this many screen points each way about its
    /// centre, however small its art; 0 leaves every hit area as drawn.
    static inline float minimumHitSize = 0.0f;
    struct HitRect {
        Vec2 lo, hi;
    };
    /// The upright screen rectangle over which `element` takes touches: its drawn bounds, grown
    /// to minimumHitSize when it is a button's face.
    static HitRect hitRect(const UiElement& element);
    /// True when any UI element is under the point.
    bool isPointerOverUi(Vec2 screenPoint) const { return static_cast<bool>(hitTest(screenPoint)); }

    /// Clicks the button of the object at `path` ("Canvas/Panel/Play": a root object's name, then
    /// names below it) as a finger would, ignoring what covers it. False (logged) when there is
    /// no such active object, it has no button, or the button is not interactable.
    bool clickPath(std::string_view path);
    static SceneObject* findPath(std::string_view path);

    bool showFps = false;
    /// Off while the game plays: the navigation keys are the game's then, and no ring shows.
    bool navigation = true;

    /// The button with the focus, if any (it may be hidden until a navigation key is used).
    UiButton* focused() const;
    bool focusShown() const { return m_focusShown && focused(); }
    /// Gives the focus to `button` and shows the ring (null clears it).
    void setFocus(UiButton* button);

    /// Makes the glyph sets every text in `scene` is drawn with (hidden ones too: a pool's
    /// messages, a panel not shown yet), at this display's scale, so the first one shown in play
    /// renders no font and grows no texture. Nothing when the display builds no frames.
    void prepareGlyphsOf(const Scene& scene);

    void beginFrame() override;
    void drawOverlay(Batch& batch) override;

  private:
    template <class F> void forEachElement(F&& visit) const;
    template <class F> void visit(SceneObject& o, F& f) const;
    void handleTouches();
    void navigate();
    /// The buttons that can take the focus now, in hierarchy order.
    void collectFocusable();
    UiButton* nearestToward(Vec2 direction) const;
    void drawFocusRing(struct UiDrawContext& ctx);
    /// Draws node `index` of a canvas's draw list and the subtree below it.
    void drawNode(const Canvas& canvas, int index, struct UiDrawContext& ctx);
    void drawFps(Batch& batch, struct UiDrawContext& ctx);

    Display* m_display;
    Ref<UiButton> m_hovered;
    std::array<Ref<UiButton>, Input::kMaxTouches> m_pressed{};
    std::array<int, Input::kMaxTouches> m_pressedFinger{};
    int m_pressedCount = 0;
    std::unique_ptr<UiText> m_fpsText; // owned: drawn over the frame, in no scene
    std::vector<Canvas*> m_canvasScratch;
    Ref<UiButton> m_focused;
    bool m_focusShown = false;
    std::vector<UiButton*> m_focusable;
    std::unique_ptr<UiImage> m_ringBar; // owned: drawn over the frame, in no scene
};

} // namespace platform
