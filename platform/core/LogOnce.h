// A warning that is written the first time only: for a condition a behaviour meets every frame
// (a missing partner object), where one line says it all and a line per frame would drown the log.
#pragma once

#include "platform/core/Log.h"

namespace platform {

class LogOnce {
  public:
    /// Writes the warning unless this object has written one already; returns true when it wrote.
    template <class... Args> bool warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
        if (m_done)
            return false;
        m_done = true;
        log::warn(fmt, std::forward<Args>(args)...);
        return true;
    }
    bool done() const { return m_done; }

  private:
    bool m_done = false;
};

} // namespace platform
