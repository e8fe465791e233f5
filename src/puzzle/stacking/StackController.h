#pragma once
// The component on every slab of the stacking tower: base, moving slab, frozen slabs and
// falling fragments. It holds the slab still while it is part of the tower, lets it fall or
// blows it away, and moves it smoothly to a new footprint or up into place.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderers.h"

namespace Tessarun::Modules {

class StackController : public engine::Component {
public:
    engine::Ref<engine::RigidBody> stackRb;
    engine::Ref<engine::MeshRenderer> stackMr;
    bool resize = false;
    float resizeTime = 0.f;      ///< Seconds a resize takes; 0.3 once started.
    float verticalSpeed = 3.f;   ///< Share of the remaining rise covered per second.

    static void Describe(engine::Fields<StackController>& fields);

    void OnCreate() override;
    void OnStart() override;
    void OnPoolSpawn() override;
    void OnPoolDespawn() override;

    /// Falls under gravity.
    virtual void Drop();
    /// Falls from rest, tipped once by the torque.
    virtual void Drop(engine::Vec3 torque);
    /// Falls with a vertical velocity.
    virtual void Drop(float velocityY);
    /// An explosion push from a random point beside the tower, radius 100.
    virtual void BlastAway(float force);
    virtual void BlastAway(float force, engine::Vec3 point);
    virtual void SetMatColor(engine::Color color);
    /// Light the slab gives off on top of its colour: black for none. A picture skin's slabs are
    /// tinted white, which no tint can lighten, so the sliding one is lit this way instead.
    virtual void SetMatGlow(engine::Color emission);
    /// The part of the skin's picture this slab shows; plain slabs have none.
    virtual void SetUV(const engine::Rect& window) {}
    /// Moves and resizes over resizeTime, unless a resize is already running.
    virtual void Resize(engine::Vec3 targetPos, engine::Vec3 targetSize);
    virtual void Move(engine::Vec3 targetPos);

    void SetStackScale(engine::Vec3 size) { Object().SetLocalScale(size); }
    engine::Vec3 GetStackScale() const { return Object().LocalScale(); }

protected:
    engine::Routine ResizeCoroutine(engine::Vec3 targetPos, engine::Vec3 targetSize);
    engine::Routine MoveCoroutine(engine::Vec3 targetPos);
    void Release();
};

/// A slab of one cube whose texture coordinates follow a window of the skin's picture.
class TextureStackController : public StackController {
public:
    std::shared_ptr<engine::Mesh> stackMesh;
    engine::Vec3 prefabScale{1.f};
    float uvStartPosY = 0.f;

    static void Describe(engine::Fields<TextureStackController>& fields);
    void OnCreate() override;
    void SetUV(const engine::Rect& window) override;
};

/// A slab built of several child meshes, coloured together.
class MultiMeshStackController : public StackController {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> stackMRs;

    static void Describe(engine::Fields<MultiMeshStackController>& fields);
    void OnCreate() override;
    void SetMatColor(engine::Color color) override;
    void SetMatGlow(engine::Color emission) override;
};

/// Six one-face children whose texture coordinates follow a window of the picture.
class MultiMeshTextureStackController final : public MultiMeshStackController {
public:
    std::vector<std::shared_ptr<engine::Mesh>> stackMeshes;
    engine::Vec3 prefabScale{1.f};
    float uvStartPosY = 0.f;

    static void Describe(engine::Fields<MultiMeshTextureStackController>& fields);
    void OnCreate() override;
    void SetUV(const engine::Rect& window) override;
};

}  // namespace Tessarun::Modules
