#pragma once
// A small in-game log viewer for developers: a corner button that opens the last messages.

#include "engine/core/Component.h"

#include <deque>
#include <string>

namespace engine {
class Text;
enum class LogLevel;
}

namespace pa::jumpball {

class Kelb_LogViewer final : public engine::Component {
public:
    float buttonSize = 48.f;
    std::string userData;
    int keep = 18;  ///< Lines shown.

    static void Describe(engine::Fields<Kelb_LogViewer>& fields);
    void OnStart() override;
    void OnFrame() override;
    /// From any thread: queued and handed to the receiver on the next frame.
    void Record(engine::LogLevel level, std::string text);
    void Show();
    void Hide();
    bool Shown() const { return m_shown; }

private:
    struct Entry {
        int type;
        std::string text;
    };
    std::deque<Entry> m_pending, m_lines;
    bool m_shown = false;
    bool m_inRecord = false;
};

}  // namespace pa::jumpball
