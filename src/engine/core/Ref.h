#pragma once
// Generation-checked handles. Games hold scene objects and components only through Ref<T>:
// once the target is destroyed every Ref to it reads as none, wherever it is kept (statics,
// captured callbacks, suspended routines). Dereferencing a dead or empty Ref throws
// DeadHandleError, which the frame loop catches and logs; it is never undefined behaviour.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class DeadHandleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

/// Something a Ref can point at: scene objects, components and assets with identity.
class Referable {
public:
    Referable() : m_life(std::make_shared<LifeToken>()) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() { m_life->alive = false; }

    const std::shared_ptr<LifeToken>& Life() const { return m_life; }
    bool IsAlive() const { return m_life->alive; }

protected:
    /// Marks the object dead while it still exists, so that handles read as none at once.
    void MarkDead() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life;
};

[[noreturn]] void ThrowDeadHandle(const char* typeName);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: a raw pointer from the engine converts implicitly
        if (target) {
            m_ptr = target;
            m_token = target->Life().get();
            m_life = target->Life();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when it is gone.
    T* Get() const {
        // Handles live on the main thread, so a token that has not expired stays valid while it
        // is read; this spares the atomic count a lock would take and give back on every check.
        return m_token && !m_life.expired() && m_token->alive ? m_ptr : nullptr;
    }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

    /// Same target by identity; two dead handles compare equal to each other and to none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    /// The pointer as it was stored, for remapping copies; never dereference it.
    T* Raw() const { return m_ptr; }

private:
    T* Checked() const {
        T* target = Get();
        if (!target) ThrowDeadHandle(typeid(T).name());
        return target;
    }

    T* m_ptr = nullptr;
    const LifeToken* m_token = nullptr;  ///< The target's token while m_life has not expired.
    std::weak_ptr<LifeToken> m_life;
};

}  // namespace engine
