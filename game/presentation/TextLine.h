// A short line of text built without touching the heap, for read-outs rewritten every frame:
// `text->setText(TextLine() << "Health: " << 95.0f << "/" << 100.0f)`. Integers in decimal,
// floats in general form with up to 7 significant digits (a whole value shows no point).
// Anything past kCapacity characters is cut.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace game {

class TextLine {
  public:
    static constexpr std::size_t kCapacity = 96;

    TextLine& operator<<(std::string_view s) {
        const std::size_t n = std::min(s.size(), kCapacity - m_size);
        std::copy_n(s.data(), n, m_buffer.data() + m_size);
        m_size += n;
        return *this;
    }
    TextLine& operator<<(const char* s) { return *this << std::string_view(s); }
    TextLine& operator<<(int v) {
        const auto r = std::to_chars(m_buffer.data() + m_size, m_buffer.data() + kCapacity, v);
        if (r.ec == std::errc())
            m_size = static_cast<std::size_t>(r.ptr - m_buffer.data());
        return *this;
    }
    TextLine& operator<<(float v) {
        const auto r = std::to_chars(m_buffer.data() + m_size, m_buffer.data() + kCapacity, v,
                                     std::chars_format::general, 7);
        if (r.ec == std::errc())
            m_size = static_cast<std::size_t>(r.ptr - m_buffer.data());
        return *this;
    }

    std::string_view view() const { return {m_buffer.data(), m_size}; }
    operator std::string_view() const { return view(); } // NOLINT: reads as the text it holds

  private:
    std::array<char, kCapacity> m_buffer{};
    std::size_t m_size = 0;
};

} // namespace game
