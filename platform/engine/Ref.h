// Non-owning references that read as null once their target is destroyed.
//
// Every SceneObject and Behaviour is Tracked: it holds a slot in a process-wide table of
// generations. Destroying the target bumps its slot's generation, so a Ref taken earlier no
// longer matches and reads null. Refs are plain values: copying one allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class Tracked {
  public:
    Tracked();
    virtual ~Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    std::uint32_t trackSlot() const { return m_slot; }
    std::uint32_t trackGeneration() const { return m_generation; }

    static bool isAlive(std::uint32_t slot, std::uint32_t generation);

  private:
    std::uint32_t m_slot;
    std::uint32_t m_generation;
};

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}            // NOLINT: a null Ref reads like a null pointer
    Ref(T* target) { reset(target); } // NOLINT: taking a Ref of a live object is the common case

    void reset(T* target = nullptr) {
        m_target = target;
        m_slot = target ? static_cast<const Tracked*>(target)->trackSlot() : 0;
        m_generation = target ? static_cast<const Tracked*>(target)->trackGeneration() : 0;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

    /// The target, or nullptr once it has been destroyed.
    T* get() const { return m_target && Tracked::isAlive(m_slot, m_generation) ? m_target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(const Ref& other) const { return get() == other.get(); }

  private:
    T* m_target = nullptr;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

} // namespace platform
