#pragma once
// Slab meshes built in code: a unit cube of 24 vertices in the order that texture windows
// address, and the six one-face quads of slabs made of separate faces. Faces carry tones in
// their vertex colours (bright top, two lighter and darker sides), which tint the slab colour.

#include "engine/render/Mesh.h"

#include <memory>

namespace Tessarun::Modules::StackMeshes {

/// Vertex order: 0-3 the face at -z, 4,5,8,9 the top, 6,7,10,11 the face at +z, 12-15 the
/// bottom, 16-19 the face at -x, 20-23 the face at +x.
std::shared_ptr<engine::Mesh> Cube();
/// One face as a four-vertex quad: 0 at -z, 1 at +z, 2 at +x, 3 at -x, 4 the top, 5 the bottom.
std::shared_ptr<engine::Mesh> Face(int child);

/// Shade of a face by its outward normal; the camera sees the top, +x and +z faces.
engine::Color ToneFor(engine::Vec3 normal);

/// Direction swept on the great circle and length interpolated linearly; falls back to a
/// straight blend when either vector is zero or the two are parallel.
engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);

}  // namespace Tessarun::Modules::StackMeshes
