#include "platform/ui/UiSystem.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiText.h"

#include <cstdio>

namespace platform {

namespace {
UiSystem* g_ui = nullptr;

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
} // namespace

UiSystem::UiSystem(Display* display) : m_display(display) {
    g_ui = this;
    m_canvasScratch.reserve(16);
    if (m_display)
        m_display->addOverlay(*this);
}

UiSystem::~UiSystem() {
    if (m_display && Display::current() == m_display)
        m_display->removeOverlay(*this);
    // The glyph texture belongs to the display's renderer, which goes after this.
    GlyphAtlas::instance().releaseTexture();
    if (g_ui == this)
        g_ui = nullptr;
}

UiSystem* UiSystem::current() {
    return g_ui;
}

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

UiHit UiSystem::hitTest(Vec2 p) const {
    UiHit hit;
    // Drawing order is hierarchy order, so the last element containing the point is on top.
    forEachElement([&](UiElement& e) {
        if (e.raycastTarget && e.containsScreenPoint(p))
            hit = {&e.object(), &e, e.object().layer};
    });
    return hit;
}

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

void UiSystem::beginFrame() {
    Tween::advance(Time::unscaledDeltaTime, Time::deltaTime);
    handleTouches();
    Vec2 hover;
    m_hovered = Input::hoverPosition(hover) ? buttonFor(hitTest(hover).object) : nullptr;
}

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
        m_pressed[si] = m_pressed[static_cast<std::size_t>(m_pressedCount - 1)];
        m_pressedFinger[si] = m_pressedFinger[static_cast<std::size_t>(m_pressedCount - 1)];
        m_pressed[static_cast<std::size_t>(--m_pressedCount)] = nullptr;
    }
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::began) {
            UiButton* b = buttonFor(hitTest(t.position).object);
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
            Ref<UiButton> pressed = m_pressed[si];
            m_pressed[si] = m_pressed[static_cast<std::size_t>(m_pressedCount - 1)];
            m_pressedFinger[si] = m_pressedFinger[static_cast<std::size_t>(m_pressedCount - 1)];
            m_pressed[static_cast<std::size_t>(--m_pressedCount)] = nullptr;
            if (!pressed)
                break;
            pressed->setPressed(false);
            if (t.phase == TouchPhase::ended && buttonFor(hitTest(t.position).object) == pressed.get())
                pressed->click();
            break;
        }
    }
}

void UiSystem::drawObject(SceneObject& o, UiDrawContext& ctx) {
    if (!o.activeInHierarchy())
        return;
    const float savedScale = ctx.lookScale;
    const Vec2 savedCentre = ctx.lookCentre;
    const Color savedTint = ctx.lookTint;
    UiButton* button = o.getBehaviour<UiButton>();
    UiElement* first = nullptr;
    for (const auto& b : o.behaviours())
        if (!first && b->isActiveAndEnabled())
            first = dynamic_cast<UiElement*>(b.get());
    if (button && button->isActiveAndEnabled() && first) {
        // The pressed look covers the button and everything on it.
        const Color tint = !button->interactable ? button->disabledTint
                           : button->isPressed() ? button->pressedTint
                                                 : Color::white();
        if (button->isPressed() && button->interactable) {
            ctx.lookCentre = ctx.look(first->screenCentre());
            ctx.lookScale *= button->pressedScale;
        } else if (button->interactable && m_hovered.get() == button) {
            ctx.lookCentre = ctx.look(first->screenCentre());
            ctx.lookScale *= button->hoverScale;
        }
        ctx.lookTint = {ctx.lookTint.r * tint.r, ctx.lookTint.g * tint.g, ctx.lookTint.b * tint.b,
                        ctx.lookTint.a * tint.a};
    }
    const Outline* outline = o.getBehaviour<Outline>();
    const bool outlined = outline && outline->isActiveAndEnabled();
    for (const auto& b : o.behaviours()) {
        if (!b->isActiveAndEnabled())
            continue;
        auto* e = dynamic_cast<UiElement*>(b.get());
        if (!e)
            continue;
        const WorldMatrix m = ctx.view * WorldMatrix::of(o);
        if (outlined) {
            ctx.replaceColor = &outline->effectColor;
            const Vec2 d = outline->effectDistance;
            const Vec2 offsets[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
            for (int i = 0; i < (outline->shadowOnly ? 1 : 4); ++i) {
                ctx.offset = offsets[i];
                e->drawUi(ctx, m);
            }
            ctx.replaceColor = nullptr;
            ctx.offset = {};
        }
        e->drawUi(ctx, m);
    }
    for (const auto& c : o.children())
        drawObject(*c, ctx);
    ctx.lookScale = savedScale;
    ctx.lookCentre = savedCentre;
    ctx.lookTint = savedTint;
}

void UiSystem::drawOverlay(Batch& batch) {
    if (!m_display)
        return;
    Graphics& g = m_display->graphics();
    // Pages are looked up through the graphics; a small fixed array keeps this allocation-free.
    std::array<SDL_Texture*, 16> pages{};
    const int pageCount = std::min(16, static_cast<int>(SpriteAtlas::pages().size()));
    for (int i = 0; i < pageCount; ++i)
        pages[static_cast<std::size_t>(i)] = g.page(i, false);
    UiDrawContext ctx{batch, pages.data(),   pageCount, g.renderer(), batch.mapping().scale, 1.0f,
                      {},    Color::white(), {},        nullptr,      WorldMatrix{}};
    m_canvasScratch.assign(Canvas::all().begin(), Canvas::all().end());
    const float screenScale = ctx.pixelScale;
    for (Canvas* canvas : m_canvasScratch) {
        ctx.view = canvas->viewMatrix();
        // A world canvas's texts pick glyphs for their size in pixels, not in units.
        ctx.pixelScale = screenScale * ctx.view.m[1][1];
        drawObject(canvas->object(), ctx);
    }
    ctx.view = WorldMatrix{};
    ctx.pixelScale = screenScale;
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
    m_fpsText->setText(std::string_view(buffer, static_cast<std::size_t>(std::max(0, n))));
    WorldMatrix m;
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
