#pragma once
// Puts the characters a text will show into its font's glyph atlas before play. A glyph met for
// the first time in play sends the atlas to the renderer again in the middle of a frame that
// already draws with it, and a software renderer then stalls for a long moment: at each new
// digit of a score, for instance.

#include <string_view>

namespace engine {
class Text;
}

namespace Zarn {

/// Lays `characters` out once in the text's own style; the text keeps what it shows.
void WarmGlyphs(engine::Text* text, std::string_view characters = "+0123456789");

/// Every text of the loaded scenes, shown or hidden (panels included): its own words and the
/// digits, each in its own style. For a game's start, so that no panel opening later adds glyphs.
void WarmSceneGlyphs();

}  // namespace Zarn
