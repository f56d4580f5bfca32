#include "platform/engine/Ref.h"

#include <vector>

namespace platform {

namespace {
struct SlotTable {
    std::vector<std::uint32_t> generations{0}; // slot 0 is never handed out
    std::vector<std::uint32_t> freeSlots;
};

SlotTable& table() {
    // Never destroyed: objects torn down during static destruction still find it.
    static SlotTable* t = new SlotTable;
    return *t;
}
} // namespace

Tracked::Tracked() {
    auto& t = table();
    if (t.freeSlots.empty()) {
        m_slot = static_cast<std::uint32_t>(t.generations.size());
        t.generations.push_back(1);
    } else {
        m_slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    }
    m_generation = t.generations[m_slot];
}

Tracked::~Tracked() {
    auto& t = table();
    // Generation 0 is reserved for "never alive", so skip it on wrap-around.
    if (++t.generations[m_slot] == 0)
        t.generations[m_slot] = 1;
    t.freeSlots.push_back(m_slot);
}

bool Tracked::isAlive(std::uint32_t slot, std::uint32_t generation) {
    const auto& g = table().generations;
    return slot != 0 && slot < g.size() && g[slot] == generation;
}

} // namespace platform
