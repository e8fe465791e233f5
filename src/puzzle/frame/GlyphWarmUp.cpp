#include "puzzle/frame/GlyphWarmUp.h"

#include "engine/ui/Graphic.h"

#include <string>

namespace Zarn {

void WarmGlyphs(engine::Text* text, std::string_view characters) {
    if (!text) return;
    const std::string shown = text->GetText();
    text->SetText(std::string(characters));
    text->PreferredSize();
    text->SetText(shown);
}

}  // namespace Zarn
