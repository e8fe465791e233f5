/*
 * Clones a template once per row at start, then compares the content's vertical position between
 * frames to drive the scrollbar. While the list moves the bar follows it; on the first still frame
 * the handle is set once.
 */
#include "shell/ScrollbarDemo.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <fmt/format.h>

#include <cmath>

void ScrollbarDemo::Describe(engine::Fields<ScrollbarDemo>& fields) {
    fields.Add("list", &ScrollbarDemo::list)
        .Add("scrollbar", &ScrollbarDemo::scrollbar)
        .Add("rowTemplate", &ScrollbarDemo::rowTemplate)
        .Add("rows", &ScrollbarDemo::rows);
}

void ScrollbarDemo::OnStart() {
    if (!list || !list->content || !rowTemplate) return;
    engine::Ref<engine::SceneObject> content = list->content->ObjectRef();
    for (int i = 0; i < rows; ++i) {
        engine::Ref<engine::SceneObject> row = engine::Instantiate(*rowTemplate, content);
        row->SetActive(true);
        // Names count from 1 while the loop counts from 0, so i = 0 gives "Row1".
        row->SetName(fmt::format("Row{}", i + 1));
        if (engine::SceneObject* label = row->Find("Label")) {
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetText(fmt::format("第 {} 行", i + 1));
        }
    }
    if (scrollbar) scrollbar->Init(rows);
}

void ScrollbarDemo::OnFrame() {
    if (!list || !list->content || !scrollbar) return;
    const float y = list->content->anchoredPosition.y;
    // A step from 10 to 10.5 counts as movement; staying at 10.5 next frame settles the handle
    // once. A drift of 0.01 or less per frame counts as rest.
    if (std::abs(y - m_lastY) > 0.01f) {
        scrollbar->OnInfinityGridMove(y);
        m_moving = true;
    } else if (m_moving) {
        scrollbar->SetMyHandle(y);
        m_moving = false;
    }
    m_lastY = y;
}
