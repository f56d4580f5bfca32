// The sprite atlas's test seam, apart from TestAccess so that tests which never draw need not see
// the render room's headers.
#pragma once

#include "platform/render/SpriteAtlas.h"

namespace platform {

struct AtlasTestAccess {
    /// Forgets every sprite, page and screen list the process has added, as at start-up. Every
    /// Sprite pointer handed out before is gone: nothing alive may still hold one.
    static void resetAtlas() { SpriteAtlas::reset(); }
    /// Every sprite but the engine's own counts as never looked up, as in a process that has
    /// shown nothing yet; the sprites and their places stay.
    static void forgetLookUps() { SpriteAtlas::forgetWanted(); }
};

} // namespace platform
