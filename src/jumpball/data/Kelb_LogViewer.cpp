/*
 * Queues log messages and works through them once a frame, passing each to the receiver on the
 * same object and keeping the newest ones for the panel. Record only fills the queue; OnFrame
 * empties it, trims the history and rewrites the panel text while the panel is shown. Show and
 * Hide switch the panel and the flag that OnFrame tests.
 */
#include "jumpball/data/Kelb_LogViewer.h"

#include "engine/core/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "jumpball/data/Kelb_Data.h"

namespace pa::jumpball {

void Kelb_LogViewer::Describe(engine::Fields<Kelb_LogViewer>& fields) {
    fields.Add("buttonSize", &Kelb_LogViewer::buttonSize).Add("keep", &Kelb_LogViewer::keep);
}

void Kelb_LogViewer::OnStart() {
    if (engine::SceneObject* open = Object().Find("Open")) {
        if (auto* button = open->GetComponent<engine::Button>()) button->onClick.Add(*this, [this] { m_shown ? Hide() : Show(); });
    }
    Hide();
}

void Kelb_LogViewer::Record(engine::LogLevel level, std::string text) {
    if (m_inRecord) return;  // the receiver's own messages are not recorded again
    int type = level == engine::LogLevel::Error ? 0 : level == engine::LogLevel::Warning ? 2 : 3;
    m_pending.push_back({type, std::move(text)});
}

void Kelb_LogViewer::OnFrame() {
    if (m_pending.empty()) return;
    // The queue is taken over whole and then cleared, because a moved-from deque has no guaranteed
    // content.
    auto batch = std::move(m_pending);
    m_pending.clear();
    m_inRecord = true;
    for (auto& entry : batch) {
        if (auto* receiver = GetComponent<LogViewerReceiver>()) receiver->OnLog(entry.text, "", entry.type);
        m_lines.push_back(entry);
        while (static_cast<int>(m_lines.size()) > keep) m_lines.pop_front();
    }
    m_inRecord = false;
    // Tested after the loop because OnLog may have called Show for an error, whose text then
    // appears in the same frame.
    if (!m_shown) return;
    if (engine::SceneObject* panel = Object().Find("Panel/Text")) {
        std::string text;
        for (auto& line : m_lines) text += line.text + "\n";
        if (auto* label = panel->GetComponent<engine::Text>()) label->SetText(text);
    }
}

void Kelb_LogViewer::Show() {
    m_shown = true;
    if (engine::SceneObject* panel = Object().Find("Panel")) panel->SetActive(true);
}

void Kelb_LogViewer::Hide() {
    m_shown = false;
    if (engine::SceneObject* panel = Object().Find("Panel")) panel->SetActive(false);
}

}  // namespace pa::jumpball
