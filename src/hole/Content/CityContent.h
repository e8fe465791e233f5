#pragma once

namespace Gulvar::Content {
/// Answers the arena's bulk content (city blocks, props, roads) from a seeded generator.
void RegisterGenerators();
}  // namespace Gulvar::Content
