/*
 * Turns a camera's settings and its object's pose into matrices, converts points between the world
 * and the logical screen, and reads rendered images back. The conversions use the same left-handed
 * view space, in which z is the depth in front of the camera, so `WorldToScreenPoint` and
 * `ScreenToWorldPoint` undo each other for points in front of it. `ReadLastFrame` keeps one image
 * in shared state on top of `ReadPixels`, which needs a started GL context.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <stdexcept>

namespace engine {

namespace {

struct LastRead {
    const Camera* camera = nullptr;
    // The largest 64-bit value stands for "nothing read yet", as no real frame count gets there.
    uint64_t frame = ~0ull;
    PixelImage image;
};
LastRead g_lastRead;
}  // namespace

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("orthographic", &Camera::orthographic)
        .Add("fieldOfView", &Camera::fieldOfView)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("nearClip", &Camera::nearClip)
        .Add("farClip", &Camera::farClip)
        .Add("depth", &Camera::depth)
        .Add("clear", &Camera::clear)
        .Add("background", &Camera::background)
        .Add("backgroundTop", &Camera::backgroundTop)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("viewport", &Camera::viewport)
        .Add("glow", &Camera::glow);
}

Camera* Camera::Main() {
    // Cameras are few: look among them rather than among every object.
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->Object().HasTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllEnabled() {
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>()) {
        if (camera->Enabled()) cameras.push_back(camera);
    }
    return cameras;
}

float Camera::Aspect() const {
    float w = viewport.width * float(Screen::Width), h = viewport.height * float(Screen::Height);
    // A full viewport gives 1080 / 2248, about 0.48. A viewport without height falls back to 1
    // instead of dividing by zero.
    return h > 0.f ? w / h : 1.f;
}

Mat4 Camera::ViewMatrix() const {
    const SceneObject& object = Object();
    // The object's scale is left out on purpose of the matrix: a scaled parent would otherwise
    // stretch the view.
    Mat4 world = glm::translate(Mat4{1.f}, object.Position()) * glm::mat4_cast(object.Rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    // Depth runs -1 to 1 as GL expects, whatever glm's default.
    if (orthographic) {
        // `orthographicSize` is half the visible height: 5 shows 10 units from bottom to top and,
        // at an aspect of 0.48, about 4.8 across.
        float h = orthographicSize, w = orthographicSize * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, Aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.f);
    Vec4 clip = ProjectionMatrix() * view;
    // Keeps the division finite for points level with the camera. Points behind a perspective
    // camera have a negative w and come out mirrored, so callers should check that the returned z
    // is positive.
    float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    Vec2 ndc{clip.x / w, clip.y / w};
    return {(viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width) * float(Screen::Width),
            (viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height) * float(Screen::Height), view.z};
}

// `screen.z` is the depth in front of the camera, not a distance along the ray. The viewport's
// width and height must not be zero.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 ndc{((screen.x / float(Screen::Width)) - viewport.x) / viewport.width * 2.f - 1.f,
             ((screen.y / float(Screen::Height)) - viewport.y) / viewport.height * 2.f - 1.f};
    Vec3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * Aspect(), ndc.y * orthographicSize, screen.z};
    } else {
        // Half the visible height at depth 1: a field of view of 60 degrees gives 0.577, so at
        // depth 10 the view reaches 5.77 up and down.
        float halfHeight = std::tan(fieldOfView * math::Deg2Rad * 0.5f);
        view = {ndc.x * halfHeight * Aspect() * screen.z, ndc.y * halfHeight * screen.z, screen.z};
    }
    // Rotation and position alone are applied, without scale, to match `ViewMatrix`.
    return Object().TransformPoint(Vec3{0.f}) + Object().Rotation() * view;
}

// Two points at depths one unit apart give the direction for both projections: parallel rays for
// orthographic, spreading ones for perspective. The ray starts on the near plane, not at the
// camera.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip + 1.f});
    Ray ray;
    ray.origin = nearPoint;
    ray.direction = glm::normalize(farPoint - nearPoint);
    return ray;
}

PixelImage Camera::ReadPixels() {
    if (!Graphics::Started()) throw std::runtime_error("Camera::ReadPixels needs a GL context");
    render::OffscreenBuffer& buffer = render::ReadBackBuffer();
    buffer.Ensure(Screen::Width, Screen::Height);
    render::Target target{buffer.Framebuffer(), 0, 0, Screen::Width, Screen::Height, true};
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // A scissor rectangle left on would limit the clear below to part of the buffer.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, Screen::Width, Screen::Height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render::Draw(target, {.only = this, .overlays = false, .afterRenderHooks = false});
    PixelImage image = buffer.Read();
    // Binds the default framebuffer, whichever one was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

void Camera::RequestFrame() {
    if (EngineHost* host = EngineHost::Current()) host->RequestDraw();
}

PixelImage Camera::ReadLastFrame() {
    // The frame just drawn is the scene as it stands now: draw it again exactly, once a frame.
    if (g_lastRead.camera == this && g_lastRead.frame == Time::FrameCount())
        return g_lastRead.image;
    // The image is stored before its camera and frame: if `ReadPixels` throws, the old entry still
    // matches its old image.
    g_lastRead.image = ReadPixels();
    g_lastRead.camera = this;
    g_lastRead.frame = Time::FrameCount();
    return g_lastRead.image;
}

}  // namespace engine
