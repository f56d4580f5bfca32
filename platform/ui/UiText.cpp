/*
 * Turns a string into textured quads and draws them on the canvas. The setters replace the stored
 * string and mark the layout stale; drawUi() and preferredSize() then call layout(), which
 * rebuilds the quads only if the text or a layout setting has changed. Quads are kept in reference
 * pixels, so the pixel scale affects which glyph set is used, not the units of the result.
 */
#include "platform/ui/UiText.h"

#include "platform/engine/FrameTrace.h"
#include "platform/render/Batch.h"
#include "platform/ui/Font.h"

#include <charconv>
#include <cmath>

namespace platform {

UiText::UiText() {
    m_text.reserve(kReservedChars);
    m_quads.reserve(kReservedChars);
    raycastTarget = false; // texts on buttons must not take the touch from the button
    size = {300.0f, 60.0f};
}

UiText::UiText(std::string_view initial, float sizePx, bool boldFace) : UiText() {
    fontSize = sizePx;
    bold = boldFace;
    // Assigned directly, without setText(): m_dirty starts out true, so the first layout happens
    // anyway.
    m_text.assign(initial);
}

void UiText::setText(std::string_view text) {
    if (text == m_text)
        return;
    m_text.assign(text);
    m_dirty = true;
    platform::FrameTrace::note(platform::FrameEvent::text);
}

void UiText::setText(int value) {
    char buffer[16];
    // The longest int, -2147483648, takes 11 characters, so the buffer cannot overflow.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    setText(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

void UiText::setText(float value) {
    char buffer[32];
    // Seven significant digits with trailing zeros dropped: 2.50 gives "2.5", and 12345678 gives
    // "1.234568e+07".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    setText(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

Vec2 UiText::preferredSize() {
    // Uses the scale of the last layout so that measuring does not force a new one at the next
    // draw; before any layout the scale is 0 and 1 stands in.
    layout(m_layoutScale > 0.0f ? m_layoutScale : 1.0f);
    return m_extent;
}

void UiText::layout(float pixelScale) {
    // The settings are public fields that change without notice, so each one is compared with the
    // value last used. A new field that affects placement must be added here and to the copies
    // below. Color is left out because it is applied at draw time.
    if (!m_dirty && m_layoutFontSize == fontSize && m_layoutScale == pixelScale && m_layoutBold == bold &&
        m_layoutAlign == align && m_layoutVAlign == verticalAlign && m_layoutSize == size &&
        m_layoutPivot == pivot && m_layoutSpacing == lineSpacing)
        return;
    m_dirty = false;
    m_layoutFontSize = fontSize;
    m_layoutScale = pixelScale;
    m_layoutBold = bold;
    m_layoutAlign = align;
    m_layoutVAlign = verticalAlign;
    m_layoutSize = size;
    m_layoutPivot = pivot;
    m_layoutSpacing = lineSpacing;
    m_quads.clear();
    m_extent = {};
    m_set = GlyphAtlas::instance().set(bold, static_cast<int>(std::lround(fontSize * pixelScale)));
    if (!m_set || m_text.empty())
        return;

    // Converts glyph pixels back to reference pixels. At fontSize 28 and scale 1.5 the set is
    // requested at 42 pixels; with pixelSize 42, k is 28/42, about 0.667.
    const float k = fontSize / static_cast<float>(m_set->pixelSize);
    const float lineHeight = m_set->lineSkip * k * lineSpacing;
    int lines = 1;
    for (char c : m_text)
        lines += c == '\n' ? 1 : 0;
    // With ascent 20, descent -5, line height 30 and three lines, the block is 20 + 5 + 60 = 85
    // high.
    const float blockHeight =
        m_set->ascent * k - m_set->descent * k + lineHeight * static_cast<float>(lines - 1);
    const Vec2 lo = rectMin();
    const Vec2 hi = rectMax();
    float top = hi.y;
    if (verticalAlign == VAlign::middle)
        top = (lo.y + hi.y) * 0.5f + blockHeight * 0.5f;
    if (verticalAlign == VAlign::bottom)
        top = lo.y + blockHeight;
    float baseline = top - m_set->ascent * k;

    std::size_t i = 0;
    // The <= lets a trailing newline produce its empty last line, matching the count above; i =
    // end + 1 then passes the size and ends the loop.
    while (i <= m_text.size()) {
        // Measure the line, then place it.
        std::size_t end = m_text.find('\n', i);
        if (end == std::string::npos)
            end = m_text.size();
        float width = 0.0f;
        for (std::size_t j = i; j < end;)
            width += m_set->glyph(nextCodePoint(m_text, j)).advance * k;
        float pen = lo.x;
        if (align == Align::center)
            pen = (lo.x + hi.x) * 0.5f - width * 0.5f;
        if (align == Align::right)
            pen = hi.x - width;
        for (std::size_t j = i; j < end;) {
            const Glyph& g = m_set->glyph(nextCodePoint(m_text, j));
            // A glyph without width in the atlas gets no quad but still advances the pen.
            if (g.u1 > g.u0)
                m_quads.push_back({{pen + g.minX * k, baseline + g.minY * k},
                                   {pen + g.maxX * k, baseline + g.maxY * k},
                                   g.u0,
                                   g.v0,
                                   g.u1,
                                   g.v1});
            pen += g.advance * k;
        }
        m_extent.x = std::max(m_extent.x, width);
        baseline -= lineHeight;
        i = end + 1;
    }
    m_extent.y = blockHeight;
}

void UiText::drawUi(UiDrawContext& ctx, const WorldMatrix& m) {
    if (color.a <= 0.0f || m_text.empty())
        return;
    layout(ctx.pixelScale);
    if (m_quads.empty())
        return;
    // Asked after the layout: a new size's glyphs reach the texture before they are drawn.
    SDL_Texture* glyphs = GlyphAtlas::instance().texture(ctx.renderer);
    if (!glyphs)
        return;
    ctx.batch.setTexture(glyphs);
    const float vs = GlyphAtlas::instance().textureVScale(); // exact: a power of two
    // The v coordinates are scaled here rather than in layout(), so a changed texture scale needs
    // no new quads.
    for (const Quad& q : m_quads)
        quad(ctx, m, q.lo, q.hi, q.u0, q.v0 * vs, q.u1, q.v1 * vs, color);
}

} // namespace platform
