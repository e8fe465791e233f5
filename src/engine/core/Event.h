#pragma once
// A list of listeners. Invoking calls them from a copy of the list, so a listener may add or
// remove listeners (itself included) while it runs. A listener bound to an owner is dropped
// once that owner is destroyed. A listener that throws does not keep the others from being
// called: the first error is thrown on once every listener has had its turn.

#include "engine/core/Ref.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) { return AddEntry(std::move(listener), {}, false); }
    /// The listener lives only as long as `owner`.
    ListenerId Add(const Referable& owner, Listener listener) {
        return AddEntry(std::move(listener), owner.Life(), true);
    }
    void Remove(ListenerId id) {
        std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }

    void Invoke(Args... args) {
        std::erase_if(m_entries, [](const Entry& entry) { return entry.bound && entry.owner.expired(); });
        auto snapshot = m_entries;
        std::exception_ptr firstError;
        for (auto& entry : snapshot) {
            if (entry.bound) {
                auto life = entry.owner.lock();
                if (!life || !life->alive) continue;
            }
            try {
                entry.listener(args...);
            } catch (...) {
                if (!firstError) firstError = std::current_exception();
            }
        }
        if (firstError) std::rethrow_exception(firstError);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        std::weak_ptr<LifeToken> owner;
        bool bound;
    };
    ListenerId AddEntry(Listener listener, std::weak_ptr<LifeToken> owner, bool bound) {
        ListenerId id = ++m_next;
        m_entries.push_back({id, std::move(listener), std::move(owner), bound});
        return id;
    }
    std::vector<Entry> m_entries;
    ListenerId m_next = 0;
};

}  // namespace engine
