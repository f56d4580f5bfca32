// A line or lines of text on the canvas (SDL2_ttf glyphs from the glyph atlas): DejaVu Sans or
// Sans Bold at fontSize reference pixels, aligned in the element's rectangle, '\n' starts a line.
// setText with the text already shown does nothing, and a changed short text allocates nothing:
// the string and the laid-out glyphs keep their capacity. Texts do not catch touches unless
// raycastTarget is set (a label on a button leaves the touch to the button).
#pragma once

#include "platform/ui/UiElement.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct GlyphSet;

class UiText : public UiElement {
  public:
    enum class Align { left, center, right };
    enum class VAlign { top, middle, bottom };

    static constexpr std::size_t kReservedChars = 48;

    UiText();
    explicit UiText(std::string_view initial, float size = 28.0f, bool boldFace = false);

    float fontSize = 28.0f;
    bool bold = false;
    Align align = Align::center;
    VAlign verticalAlign = VAlign::middle;
    /// Line height as a multiple of the font's own.
    float lineSpacing = 1.0f;

    const std::string& text() const { return m_text; }
    void setText(std::string_view text);
    /// Whole numbers in decimal.
    void setText(int value);
    /// General decimal form, up to 7 significant digits; a whole value shows no decimal point.
    void setText(float value);

    /// Width and height of the laid-out text in reference pixels (0 when fonts are missing).
    Vec2 preferredSize();

    void drawUi(UiDrawContext& context, const WorldMatrix& m) override;

  private:
    struct Quad {
        Vec2 lo, hi;
        float u0, v0, u1, v1;
    };
    void layout(float pixelScale);

    std::string m_text;
    std::vector<Quad> m_quads;
    Vec2 m_extent{};
    // What the layout was made for.
    bool m_dirty = true;
    const GlyphSet* m_set = nullptr;
    float m_layoutFontSize = 0, m_layoutScale = 0, m_layoutSpacing = 0;
    bool m_layoutBold = false;
    Align m_layoutAlign = Align::center;
    VAlign m_layoutVAlign = VAlign::middle;
    Vec2 m_layoutSize{}, m_layoutPivot{};
};

} // namespace platform
