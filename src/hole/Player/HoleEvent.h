/*
 * Gives each handler an id and calls handlers in the order they were added, working on a copy of
 * the list so that a handler may add or remove entries during a call.
 */
#pragma once
// Subscriber lists of a hole's record. A subscriber bound to a component is dropped once that
// component is destroyed.

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Gulvar::Player {

template <class... Args>
class HoleEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(const engine::Referable& owner, Handler handler) {
        // Ids start at 1, so an id field still at 0 matches no entry.
        m_entries.push_back({++m_next, std::move(handler), owner.Life()});
        return m_next;
    }
    void Remove(Id id) {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }
    bool HasSubscribers() {
        Prune();
        return !m_entries.empty();
    }
    void Invoke(Args... args) {
        Prune();
        auto snapshot = m_entries;
        for (auto& entry : snapshot) {
            // An earlier handler may have destroyed this owner since Prune.
            auto life = entry.owner.lock();
            if (life && life->alive) entry.handler(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        // Weak, so a subscription does not keep the token alive.
        std::weak_ptr<engine::LifeToken> owner;
    };
    void Prune() {
        std::erase_if(m_entries, [](const Entry& e) {
            auto life = e.owner.lock();
            return !life || !life->alive;
        });
    }
    std::vector<Entry> m_entries;
    Id m_next = 0;
};

}  // namespace Gulvar::Player
