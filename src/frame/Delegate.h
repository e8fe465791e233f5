#pragma once
// Multicast events: every handler runs in the order added; a returning event answers with the
// last handler's result.

#include <functional>
#include <optional>
#include <vector>

namespace OsrinFramework {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    Delegate& operator+=(Handler handler) {
        if (handler) m_handlers.push_back(std::move(handler));
        return *this;
    }
    void Clear() { m_handlers.clear(); }
    bool Empty() const { return m_handlers.empty(); }
    size_t Count() const { return m_handlers.size(); }

    /// Runs every handler; for a returning event, the last one's result (nullopt when empty).
    auto Invoke(Args... args) const {
        auto snapshot = m_handlers;
        if constexpr (std::is_void_v<R>) {
            for (auto& handler : snapshot)
                handler(args...);
        } else {
            std::optional<R> result;
            for (auto& handler : snapshot)
                result = handler(args...);
            return result;
        }
    }

private:
    std::vector<Handler> m_handlers;
};

}  // namespace OsrinFramework
