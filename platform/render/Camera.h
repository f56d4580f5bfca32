// An orthographic camera that looks along +z from its object's position (it follows whatever
// moves its object). The view is always 16:9: it shows 2 x orthographicSize units of height and
// the horizontal view of 16/9 times that, letterboxed in the window.
//
// Screen points are in the 1280x720 reference screen (x right, y up, origin bottom-left), the
// same space as touches and the UI. A screen point's z is the distance from the camera.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/engine/Behaviour.h"

#include <vector>

namespace platform {

class Camera : public Behaviour {
  public:
    static constexpr float kAspect = ReferenceScreen::kAspect;

    /// Half the view height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::hex(0x141a3a);

    /// The camera tagged "MainCamera", else the first active camera; nullptr when there is none.
    static Camera* main();

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    /// Reference pixels per world unit.
    float pixelsPerUnit() const { return ReferenceScreen::kHeight * 0.5f / orthographicSize; }
    /// The span of world x the camera shows.
    float horizontalView() const { return 2.0f * orthographicSize * kAspect; }
    float viewLeft() const;
    float viewRight() const;

    void onEnable() override;
    void onDisable() override;

  private:
    inline static std::vector<Camera*> s_cameras;
};

} // namespace platform
