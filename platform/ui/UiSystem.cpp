/*
 * Turns touches, hover and keys into presses, clicks and focus at the start of a frame, and draws
 * the canvases, the focus ring and the frame rate when the display calls for its overlay. Touches,
 * hover and the check for covered buttons go through hitTest and then buttonFor, which maps what
 * lies under a point to the button that owns it. The hit test walks the canvases parents first, as
 * drawing does, so the last match is the one on top. The hovered, pressed and focused buttons that
 * beginFrame leaves behind decide how the next drawing looks.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
UiSystem* g_ui = nullptr;

// An inactive button ends the search with null instead of passing the touch to a button further
// up. The button is looked for before the canvas, so one on the canvas's own object still counts.
// Whether it is interactable is not asked here.
UiButton* buttonFor(SceneObject* o) {
    // The nearest button up from the touched element, not past its canvas.
    for (; o; o = o->parent()) {
        if (auto* b = o->getBehaviour<UiButton>())
            return b->isActiveAndEnabled() ? b : nullptr;
        if (o->getBehaviour<Canvas>())
            return nullptr;
    }
    return nullptr;
}

/// The element a button is drawn by: the first one on its object.
UiElement* faceOf(const UiButton& button) {
    for (const auto& b : button.object().behaviours())
        if (b->isActiveAndEnabled())
            if (auto* e = dynamic_cast<UiElement*>(b.get()))
                return e;
    return nullptr;
}

/// The element that draws an active button and takes its touches.
bool isButtonFace(const UiElement& e) {
    const auto* b = e.getBehaviour<UiButton>();
    return b && b->isActiveAndEnabled() && faceOf(*b) == &e;
}

constexpr Color kFocusRingColor = Color::hex(0xf0b43c);
constexpr float kFocusRingWidth = 4.0f;
constexpr float kFocusRingGap = 6.0f;
} // namespace

UiSystem::UiSystem(Display* display) : m_display(display) {
    g_ui = this;
    m_canvasScratch.reserve(16);
    m_focusable.reserve(64);
    if (m_display)
        m_display->addOverlay(*this);
}

UiSystem::~UiSystem() {
    if (m_display && Display::current() == m_display)
        m_display->removeOverlay(*this);
    // The glyph texture belongs to the display's renderer, which goes after this.
    GlyphAtlas::instance().releaseTexture();
    // A newer system may have taken g_ui over in its constructor; it stays current when an older
    // one goes.
    if (g_ui == this)
        g_ui = nullptr;
}

UiSystem* UiSystem::current() {
    return g_ui;
}

// An inactive object drops its whole subtree, while a disabled element drops only itself. f is
// taken by reference so that counters kept in the caller's lambda run on through the recursion.
template <class F> void UiSystem::visit(SceneObject& o, F& f) const {
    if (!o.activeInHierarchy())
        return;
    for (const auto& b : o.behaviours()) {
        if (!b->isActiveAndEnabled())
            continue;
        if (auto* e = dynamic_cast<UiElement*>(b.get()))
            f(*e);
    }
    for (const auto& c : o.children())
        visit(*c, f);
}

template <class F> void UiSystem::forEachElement(F&& f) const {
    for (Canvas* canvas : Canvas::all())
        visit(canvas->object(), f);
}

// The bounds are an upright box around the four corners, so a turned element takes touches over
// the whole box.
UiSystem::HitRect UiSystem::hitRect(const UiElement& e) {
    Vec2 corners[4];
    e.screenCorners(corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    if (!isButtonFace(e))
        return {lo, hi};
    // Each axis grows separately about the centre and never shrinks: with a minimumHitSize of 48,
    // a face of 20 by 60 becomes 48 by 60.
    const Vec2 centre = (lo + hi) * 0.5f;
    const float halfW = std::max(hi.x - lo.x, minimumHitSize) * 0.5f;
    const float halfH = std::max(hi.y - lo.y, minimumHitSize) * 0.5f;
    return {{centre.x - halfW, centre.y - halfH}, {centre.x + halfW, centre.y + halfH}};
}

// Works in two walks: the first finds what lies on top at the point, the second, run only when
// that leads to no button, looks for a grown button face above it.
UiHit UiSystem::hitTest(Vec2 p) const {
    UiHit hit;
    int hitOrder = -1;
    int order = 0;
    // Drawing order is hierarchy order, so the last element containing the point is on top.
    forEachElement([&](UiElement& e) {
        ++order;
        if (e.raycastTarget && e.containsScreenPoint(p)) {
            hit = {&e.object(), &e, e.object().layer};
            hitOrder = order;
        }
    });
    if (minimumHitSize <= 0.0f || buttonFor(hit.object))
        return hit;
    // Off every button's art: the nearest face whose grown area holds the point, if it is drawn
    // above whatever the point lies on (a popup over a page keeps its touches).
    UiHit grown;
    float nearest = 0.0f;
    order = 0;
    forEachElement([&](UiElement& e) {
        // Counts every element before any test, as the first walk does, so a number means the same
        // element in both. With nothing hit, hitOrder is -1 and no face is ruled out by order.
        ++order;
        if (order <= hitOrder || !e.raycastTarget || !isButtonFace(e))
            return;
        const HitRect r = hitRect(e);
        if (p.x < r.lo.x || p.x > r.hi.x || p.y < r.lo.y || p.y > r.hi.y)
            return;
        const Vec2 d = e.screenCentre() - p;
        const float distance = d.x * d.x + d.y * d.y;
        if (!grown || distance < nearest) {
            grown = {&e.object(), &e, e.object().layer};
            nearest = distance;
        }
    });
    return grown ? grown : hit;
}

// For "Canvas/Panel/Play", findByName gets "Canvas" and find gets "Panel/Play" in one piece.
SceneObject* UiSystem::findPath(std::string_view path) {
    const auto slash = path.find('/');
    SceneObject* root = SceneObject::findByName(path.substr(0, slash));
    if (!root || slash == std::string_view::npos)
        return root;
    return root->find(path.substr(slash + 1));
}

bool UiSystem::clickPath(std::string_view path) {
    SceneObject* o = findPath(path);
    if (!o || !o->activeInHierarchy()) {
        log::warn("nothing active to click at \"{}\"", path);
        return false;
    }
    auto* button = o->getBehaviour<UiButton>();
    if (!button) {
        log::warn("\"{}\" has no button to click", path);
        return false;
    }
    return button->click();
}

// Touches are tested after the tweens have moved things, and hover after the touches, because a
// click may have changed what lies under the pointer. Without a hover position the hovered button
// is cleared.
void UiSystem::beginFrame() {
    Tween::advance(Time::unscaledDeltaTime, Time::deltaTime);
    handleTouches();
    Vec2 hover;
    m_hovered = Input::hoverPosition(hover) ? buttonFor(hitTest(hover).object) : nullptr;
    navigate();
}

// m_focused is kept while its button is disabled or not interactable, so the focus comes back with
// the button unless it was moved meanwhile.
UiButton* UiSystem::focused() const {
    UiButton* b = m_focused.get();
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

void UiSystem::setFocus(UiButton* button) {
    m_focused = button;
    m_focusShown = button != nullptr;
}

// Fills m_focusable anew with plain pointers, meant only for the navigation step that asked for
// them. Each candidate costs a hit test over all canvases, so navigate calls this only on frames
// with a navigation key.
void UiSystem::collectFocusable() {
    m_focusable.clear();
    forEachElement([this](UiElement& e) {
        const Canvas* canvas = e.object().getBehaviourInParent<Canvas>();
        if (canvas && canvas->renderMode != Canvas::RenderMode::screen)
            return;
        auto* b = e.getBehaviour<UiButton>();
        // The face test lists a button once even when its object holds several elements, and gives
        // nearestToward a face for each entry.
        if (!b || !b->isActiveAndEnabled() || !b->interactable || !b->focusable || faceOf(*b) != &e)
            return;
        // Covered buttons (a page under a popup) are out of reach, as they are for a finger.
        if (buttonFor(hitTest(e.screenCentre()).object) != b)
            return;
        m_focusable.push_back(b);
    });
}

// Expects a list fresh from collectFocusable and a d of length one. Splits the way to each button
// into the distance along d and the distance across it, and takes the lowest score. Null when
// nothing lies that way.
UiButton* UiSystem::nearestToward(Vec2 d) const {
    const UiButton* from = focused();
    const UiElement* fromFace = from ? faceOf(*from) : nullptr;
    if (!fromFace)
        return m_focusable.empty() ? nullptr : m_focusable.front();
    const Vec2 c = fromFace->screenCentre();
    UiButton* best = nullptr;
    float bestScore = 0.0f;
    for (UiButton* b : m_focusable) {
        if (b == from)
            continue;
        const Vec2 delta = faceOf(*b)->screenCentre() - c;
        const float along = delta.x * d.x + delta.y * d.y;
        if (along <= 1.0f)
            continue;
        // Straight ahead wins over a nearer button off to the side.
        const float across = std::fabs(delta.x * d.y - delta.y * d.x);
        // For d (1, 0), a button 100 to the right scores 100, while one at (40, 40) scores 40 + 80
        // = 120 and loses although it is nearer.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

// When several keys go down in one frame, a press wins over Tab and Tab over a direction; of the
// directions, the first in the chain wins.
void UiSystem::navigate() {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::began)
            m_focusShown = false;
    if (!navigation) {
        // Only the ring is hidden: m_focused stays, so navigation can resume from it later.
        m_focusShown = false;
        return;
    }
    const bool shift = Input::getKey(Key::LeftShift) || Input::getKey(Key::RightShift);
    const bool tab = Input::getKeyDown(Key::Tab);
    Vec2 dir{};
    if (Input::getKeyDown(Key::Left) || Gamepad::getButtonDown(PadButton::dpadLeft))
        dir = {-1, 0};
    else if (Input::getKeyDown(Key::Right) || Gamepad::getButtonDown(PadButton::dpadRight))
        dir = {1, 0};
    else if (Input::getKeyDown(Key::Up) || Gamepad::getButtonDown(PadButton::dpadUp))
        dir = {0, 1};
    else if (Input::getKeyDown(Key::Down) || Gamepad::getButtonDown(PadButton::dpadDown))
        dir = {0, -1};
    const bool press = Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::Space) ||
                       Gamepad::getButtonDown(PadButton::a);
    if (!tab && dir == Vec2{} && !press)
        return;

    collectFocusable();
    UiButton* current = focused();
    const bool reachable =
        current && std::find(m_focusable.begin(), m_focusable.end(), current) != m_focusable.end();
    // A focused button that is covered or no longer focusable counts as no focus, so the steps
    // below start at the front of the list.
    if (!reachable)
        current = nullptr;
    if (press) {
        // The first press after pointing shows where the focus is; the next one clicks.
        if (current && m_focusShown)
            current->click();
        else
            setFocus(current ? current : (m_focusable.empty() ? nullptr : m_focusable.front()));
        return;
    }
    if (m_focusable.empty()) {
        setFocus(nullptr);
        return;
    }
    UiButton* next = nullptr;
    if (!current) {
        next = m_focusable.front();
    } else if (tab) {
        const auto n = static_cast<long>(m_focusable.size());
        const long at = std::find(m_focusable.begin(), m_focusable.end(), current) - m_focusable.begin();
        // Stepping back adds n - 1 instead of subtracting 1, which keeps the index from going
        // negative: with 4 buttons and at 0, (0 + 3) % 4 is 3, the last one.
        next = m_focusable[static_cast<std::size_t>((at + (shift ? n - 1 : 1)) % n)];
    } else {
        m_focused = current;
        next = nearestToward(dir);
        // With nothing further that way the focus stays put, and setFocus below still shows the
        // ring.
        if (!next)
            next = current;
    }
    setFocus(next);
}

// The corners come through the face's canvas view and are screen points already, so the bars get a
// plain translation and no view.
void UiSystem::drawFocusRing(UiDrawContext& ctx) {
    UiButton* b = focusShown() ? focused() : nullptr;
    const UiElement* face = b ? faceOf(*b) : nullptr;
    if (!face)
        return;
    if (!m_ringBar) {
        m_ringBar = std::make_unique<UiImage>();
        m_ringBar->color = kFocusRingColor;
    }
    Vec2 corners[4];
    face->screenCorners(corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The bars are centred on this line, 6 points outside the face; being 4 thick, they cover the
    // space from 4 to 8 points away. Their extra length of t closes the corners.
    lo = lo - Vec2{kFocusRingGap, kFocusRingGap};
    hi = hi + Vec2{kFocusRingGap, kFocusRingGap};
    const float w = hi.x - lo.x;
    const float h = hi.y - lo.y;
    const float t = kFocusRingWidth;
    // Four bars: bottom, top, left, right (centre and size of each).
    const Vec2 bars[4][2] = {{{lo.x + w * 0.5f, lo.y}, {w + t, t}},
                             {{lo.x + w * 0.5f, hi.y}, {w + t, t}},
                             {{lo.x, lo.y + h * 0.5f}, {t, h + t}},
                             {{hi.x, lo.y + h * 0.5f}, {t, h + t}}};
    for (const auto& bar : bars) {
        WorldMatrix m;
        m.m[0][3] = bar[0].x;
        m.m[1][3] = bar[0].y;
        m_ringBar->size = bar[1];
        m_ringBar->drawUi(ctx, m);
    }
}

// m_pressed and m_pressedFinger are parallel arrays with the live presses in their first
// m_pressedCount slots; removal moves the last entry into the gap. Lost presses are dropped first,
// then begins and ends are handled in touch order.
void UiSystem::handleTouches() {
    // A press whose finger is gone without an end (the window lost focus) is let go unclicked.
    for (int i = 0; i < m_pressedCount;) {
        const auto si = static_cast<std::size_t>(i);
        bool present = false;
        for (const Touch& t : Input::touches())
            present = present || t.fingerId == m_pressedFinger[si];
        if (present && m_pressed[si]) {
            ++i;
            continue;
        }
        if (UiButton* b = m_pressed[si].get())
            b->setPressed(false);
        // i stays put here, since the entry moved into this slot has not been looked at yet.
        m_pressed[si] = m_pressed[static_cast<std::size_t>(m_pressedCount - 1)];
        m_pressedFinger[si] = m_pressedFinger[static_cast<std::size_t>(m_pressedCount - 1)];
        m_pressed[static_cast<std::size_t>(--m_pressedCount)] = nullptr;
    }
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::began) {
            UiButton* b = buttonFor(hitTest(t.position).object);
            // A touch turned away here gets no slot, so its end finds nothing to release or click.
            if (!b || !b->interactable || m_pressedCount >= Input::kMaxTouches)
                continue;
            b->setPressed(true);
            m_pressed[static_cast<std::size_t>(m_pressedCount)] = b;
            m_pressedFinger[static_cast<std::size_t>(m_pressedCount)] = t.fingerId;
            ++m_pressedCount;
            continue;
        }
        if (t.phase != TouchPhase::ended && t.phase != TouchPhase::canceled)
            continue;
        for (int i = 0; i < m_pressedCount; ++i) {
            const auto si = static_cast<std::size_t>(i);
            if (m_pressedFinger[si] != t.fingerId)
                continue;
            // Copied before the slot is overwritten. The slot is given up before the click, so
            // whatever the click runs finds the arrays consistent.
            Ref<UiButton> pressed = m_pressed[si];
            m_pressed[si] = m_pressed[static_cast<std::size_t>(m_pressedCount - 1)];
            m_pressedFinger[si] = m_pressedFinger[static_cast<std::size_t>(m_pressedCount - 1)];
            m_pressed[static_cast<std::size_t>(--m_pressedCount)] = nullptr;
            if (!pressed)
                break;
            pressed->setPressed(false);
            // The end point is tested afresh, so a finger lifted off the button, or over something
            // that now covers it, releases without a click. A cancelled touch never clicks.
            if (t.phase == TouchPhase::ended && buttonFor(hitTest(t.position).object) == pressed.get())
                pressed->click();
            break;
        }
    }
}

// Draws the object's elements, then its children. The look fields of ctx are changed for this
// subtree and put back at the end, so siblings start from their parent's look.
void UiSystem::drawNode(const Canvas& canvas, int index, UiDrawContext& ctx) {
    const auto& nodes = canvas.drawNodesAsMade();
    const Canvas::DrawNode& node = nodes[static_cast<std::size_t>(index)];
    SceneObject& o = *node.object;
    // The draw list keeps switched-off objects; returning here leaves out their subtree as well.
    if (!o.activeInHierarchy())
        return;
    const auto& elements = canvas.drawElements();
    const auto element = [&elements](int i) { return elements[static_cast<std::size_t>(i)]; };
    const float savedScale = ctx.lookScale;
    const Vec2 savedCentre = ctx.lookCentre;
    const Color savedTint = ctx.lookTint;
    UiButton* button = node.button;
    UiElement* first = nullptr;
    for (int i = node.firstElement; i < node.endElement && !first; ++i)
        if (element(i)->isActiveAndEnabled())
            first = element(i);
    if (button && button->isActiveAndEnabled() && first) {
        // The pressed look covers the button and everything on it.
        const Color tint = !button->interactable ? button->disabledTint
                           : button->isPressed() ? button->pressedTint
                                                 : Color::white();
        if (button->isPressed() && button->interactable) {
            // At a lookScale of 1, look returns its point unchanged, so the button scales about
            // its face's centre: with a pressedScale of 0.9, a corner 50 points away is drawn 45
            // away.
            ctx.lookCentre = ctx.look(first->screenCentre());
            ctx.lookScale *= button->pressedScale;
        } else if (button->interactable && m_hovered.get() == button) {
            ctx.lookCentre = ctx.look(first->screenCentre());
            ctx.lookScale *= button->hoverScale;
        }
        ctx.lookTint = {ctx.lookTint.r * tint.r, ctx.lookTint.g * tint.g, ctx.lookTint.b * tint.b,
                        ctx.lookTint.a * tint.a};
    }
    const Outline* outline = node.outline;
    const bool outlined = outline && outline->isActiveAndEnabled();
    if (first) {
        const WorldMatrix m = ctx.view * WorldMatrix::of(o);
        for (int i = node.firstElement; i < node.endElement; ++i) {
            UiElement* e = element(i);
            if (!e->isActiveAndEnabled())
                continue;
            if (outlined) {
                ctx.replaceColor = &outline->effectColor;
                const Vec2 d = outline->effectDistance;
                const Vec2 offsets[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
                for (int k = 0; k < (outline->shadowOnly ? 1 : 4); ++k) {
                    ctx.offset = offsets[k];
                    e->drawUi(ctx, m);
                }
                // Cleared before the element's own draw below, which would otherwise come out
                // moved aside and in the outline's colour.
                ctx.replaceColor = nullptr;
                ctx.offset = {};
            }
            e->drawUi(ctx, m);
        }
    }
    // end steps over a whole subtree: if node 1 has only node 2 below it, its end is 3, so the
    // loop goes from 1 to its sibling 3 and leaves 2 to the recursion.
    for (int c = index + 1; c < node.end; c = nodes[static_cast<std::size_t>(c)].end)
        drawNode(canvas, c, ctx);
    ctx.lookScale = savedScale;
    ctx.lookCentre = savedCentre;
    ctx.lookTint = savedTint;
}

void UiSystem::prepareGlyphsOf(const Scene& scene) {
    if (!m_display || !m_display->drawsFrames())
        return;
    const float screenScale = m_display->graphics().batch().mapping().scale;
    GlyphAtlas& glyphs = GlyphAtlas::instance();
    // The lambda cannot name itself, so it is handed itself as an argument. canvas is the nearest
    // one at or above the object, null outside any canvas.
    auto walk = [&](auto& self, const SceneObject& o, const Canvas* canvas) -> void {
        if (const Canvas* own = o.getBehaviour<Canvas>())
            canvas = own;
        for (const auto& b : o.behaviours())
            if (const auto* text = dynamic_cast<const UiText*>(b.get())) {
                // As drawOverlay picks the size: a world canvas's texts by their size in pixels.
                const float scale = screenScale * (canvas ? canvas->viewMatrix().m[1][1] : 1.0f);
                // A fontSize of 20 at a scale of 1.5 asks for size 30. The scale is the product
                // drawOverlay puts into pixelScale, so the two must change together.
                glyphs.set(text->bold, static_cast<int>(std::lround(text->fontSize * scale)));
            }
        for (const auto& c : o.children())
            self(self, *c, canvas);
    };
    for (const auto& root : scene.roots())
        walk(walk, *root, nullptr);
}

void UiSystem::drawOverlay(Batch& batch) {
    if (!m_display)
        return;
    Graphics& g = m_display->graphics();
    // Pages are looked up through the graphics; a small fixed array keeps this allocation-free.
    std::array<SDL_Texture*, 16> pages{};
    // UiImage draws nothing for a page at or past pageCount, and the limit must not exceed the
    // array's size.
    const int pageCount = std::min(16, static_cast<int>(SpriteAtlas::pages().size()));
    for (int i = 0; i < pageCount; ++i)
        pages[static_cast<std::size_t>(i)] = g.page(i, false);
    // The values go in by position and must follow the field order of UiDrawContext. It points
    // into the local pages array, so it must not outlive this call.
    UiDrawContext ctx{batch, pages.data(),   pageCount, g.renderer(), batch.mapping().scale, 1.0f,
                      {},    Color::white(), {},        nullptr,      WorldMatrix{}};
    m_canvasScratch.assign(Canvas::all().begin(), Canvas::all().end());
    const float screenScale = ctx.pixelScale;
    for (Canvas* canvas : m_canvasScratch) {
        ctx.view = canvas->viewMatrix();
        // A world canvas's texts pick glyphs for their size in pixels, not in units.
        ctx.pixelScale = screenScale * ctx.view.m[1][1];
        // drawNodes brings the list up to date and drawNode reads it as made, so this call has to
        // come first. Node 0 is the canvas's own object.
        if (!canvas->drawNodes().empty())
            drawNode(*canvas, 0, ctx);
    }
    // The ring and the frame rate are placed in screen points, so the last canvas's view and scale
    // must not carry over.
    ctx.view = WorldMatrix{};
    ctx.pixelScale = screenScale;
    drawFocusRing(ctx);
    if (showFps)
        drawFps(batch, ctx);
}

void UiSystem::drawFps(Batch&, UiDrawContext& ctx) {
    if (!m_fpsText) {
        // Not in any scene: drawn by hand over everything.
        m_fpsText = std::make_unique<UiText>("", 20.0f, true);
        m_fpsText->align = UiText::Align::right;
        m_fpsText->verticalAlign = UiText::VAlign::top;
        m_fpsText->size = {200.0f, 30.0f};
        m_fpsText->pivot = {1.0f, 1.0f};
        m_fpsText->color = Color::hex(0xffd23f);
    }
    char buffer[24];
    const int n =
        std::snprintf(buffer, sizeof buffer, "FPS %d", static_cast<int>(m_display->framesPerSecond()));
    // The longest int makes 15 characters and the ending zero, which fit the 24; the max covers
    // the negative value snprintf returns on failure.
    m_fpsText->setText(std::string_view(buffer, static_cast<std::size_t>(std::max(0, n))));
    WorldMatrix m;
    // With the pivot at its top right, the text's corner sits 8 points in from the right edge of
    // the 1280x720 screen and 4 below the top.
    m.m[0][3] = 1272.0f;
    m.m[1][3] = 716.0f;
    const Color shadow = Color::hex(0x15121f);
    ctx.replaceColor = &shadow;
    ctx.offset = {2.0f, -2.0f};
    m_fpsText->drawUi(ctx, m);
    ctx.replaceColor = nullptr;
    ctx.offset = {};
    m_fpsText->drawUi(ctx, m);
}

} // namespace platform
