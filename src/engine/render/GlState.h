#pragma once
// GL headers and the few facts about the context that render files share. Private to render.

#include <GLES3/gl3.h>

#include <cstddef>

namespace engine::gl {
/// True between a successful Graphics::Start and Graphics::Stop.
bool ContextAlive();
/// Counts the contexts made so far: names from an earlier context mean nothing in a new one.
unsigned ContextGeneration();
/// Counts the frames that drew something: several game frames may pass between two draws, so
/// what counts draws (a renderer still for so many, a texture a driver may still read) counts
/// these, not game frames.
uint64_t DrawnFrames();
/// Adds to the frame's count of bytes sent to GL.
void CountUpload(size_t bytes);
}  // namespace engine::gl
