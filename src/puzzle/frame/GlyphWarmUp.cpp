/*
 * Lays a text out once with extra characters and then puts its own words back, for one text or for
 * every text component found.
 */
#include "puzzle/frame/GlyphWarmUp.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace Zarn {

void WarmGlyphs(engine::Text* text, std::string_view characters) {
    if (!text) return;
    // Copied before SetText replaces the words, because the last call restores from it.
    const std::string shown = text->GetText();
    text->SetText(std::string(characters));
    text->PreferredSize();
    text->SetText(shown);
}

void WarmSceneGlyphs() {
    for (engine::SceneObject* object : engine::AllObjects(true)) {
        for (engine::Text* text : object->GetComponents<engine::Text>())
            WarmGlyphs(text, text->GetText() + "+0123456789");
    }
}

}  // namespace Zarn
