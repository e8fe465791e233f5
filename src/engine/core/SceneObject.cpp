/*
 * Keeps a tree of objects whose parents and children point at each other, and works out visibility
 * and world placement from it on demand. Transform setters write local values and mark the whole
 * subtree stale; matrices are rebuilt when next read. World is told when a subtree comes into or
 * leaves sight and when a component is attached, though templates skip the sight calls. Watched
 * objects also enter one shared list of changes, which a follower empties through
 * TakeWatchedChanges. That list and the touch flag are plain globals without locking.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>

namespace engine {

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    // The && stops at a dead or empty parent, so the arrow cannot throw here and the object is
    // made without a parent, as no template.
    SceneObject* made = World::Get().NewObject(std::move(name), parent.Get(), parent && parent->IsTemplate());
    return Ref<SceneObject>(made);
}

namespace {
std::vector<SceneObject*>& WatchedChanges() {
    static std::vector<SceneObject*> changed;
    return changed;
}
}  // namespace

SceneObject::~SceneObject() {
    // A listed object takes itself out, or the next TakeWatchedChanges would write to freed
    // memory.
    if (m_changeListed) std::erase(WatchedChanges(), this);
    // The base destructor marks it dead too, but only after the components are gone; done here,
    // handles already read as none while component destructors run.
    MarkDead();
    // Components die before the object so that their destructors still see it.
    m_components.clear();
}

void SceneObject::SetLayer(int layer) {
    // Numbers out of range are pulled in: 40 becomes 31, and the -1 of an unknown name becomes 0,
    // the default layer.
    m_layer = std::clamp(layer, 0, 31);
    if (m_watchers > 0 && !m_changeListed) ListWatchedChange();
}

// Callers test m_changeListed first, so an object stands in the list once however often it
// changes.
void SceneObject::ListWatchedChange() {
    m_changeListed = true;
    WatchedChanges().push_back(this);
}

void SceneObject::TakeWatchedChanges(std::vector<SceneObject*>& into) {
    into.clear();
    // The swap leaves the caller's emptied buffer to collect the next changes, so its memory is
    // reused. Clearing the flags afterwards lets the objects be listed again.
    std::swap(into, WatchedChanges());
    for (SceneObject* object : into) object->m_changeListed = false;
}

std::string SceneObject::Path() const {
    std::vector<const std::string*> names{&m_name};
    for (const SceneObject* at = m_parent; at; at = at->m_parent) names.push_back(&at->m_name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) path += '/';
        path += **it;
    }
    return path;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* at = this; at; at = at->m_parent) {
        if (!at->m_activeSelf) return false;
    }
    return true;
}

namespace detail {
namespace {
bool g_inTouchHandler = false;
}
void SetInTouchHandler(bool inside) { g_inTouchHandler = inside; }
bool InTouchHandler() { return g_inTouchHandler; }
}  // namespace detail

void SceneObject::MarkShown() {
    m_shownAt = Time::RealTime();
    m_shownByTouch = detail::InTouchHandler();
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    bool parentShown = !m_parent || m_parent->ActiveInHierarchy();
    if (!active) {
        // The tree still counts as shown while World takes it down, and the flag drops afterwards.
        // Showing goes the other way round: the flag is set first, so ActiveInHierarchy already
        // holds inside ActivateTree.
        if (parentShown && !m_isTemplate) World::Get().DeactivateTree(*this);
        m_activeSelf = false;
        return;
    }
    m_activeSelf = true;
    if (m_isTemplate) return;
    // Time and cause are noted even under a hidden parent, where no ActivateTree follows.
    MarkShown();
    if (parentShown) World::Get().ActivateTree(*this);
}

// Only the root's flag counts, so SetParent can clear m_kept on an object that gains a parent.
bool SceneObject::IsKeptAcrossLoads() const {
    const SceneObject* root = this;
    while (root->m_parent) root = root->m_parent;
    return root->m_kept;
}

SceneObject* SceneObject::Root() {
    SceneObject* root = this;
    while (root->m_parent) root = root->m_parent;
    return root;
}

void SceneObject::SetParent(Ref<SceneObject> parent, bool keepWorldPosition) {
    SceneObject* newParent = parent.Get();
    if (newParent == m_parent) return;
    // A loop in the parent chain would make every upward walk endless, so a parent at or below
    // this object is refused before anything changes.
    for (SceneObject* at = newParent; at; at = at->m_parent) {
        if (at == this) {
            Log::Error(Path() + ": cannot become a child of its own descendant");
            return;
        }
    }
    // Visibility and world values come from the parent chain, so they must be read before m_parent
    // changes.
    bool wasShown = ActiveInHierarchy();
    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = newParent;
    if (newParent) newParent->m_children.push_back(this);
    if (newParent) m_kept = false;
    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = newParent ? newParent->LossyScale() : Vec3{1.f};
        // Divides by the parent's size and puts its sign back: world scale 2 under a parent of -4
        // gives 2 / 4 * -1 = -0.5. The two small constants keep a parent scale of 0 from dividing
        // by zero or yielding a sign of 0.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3{1e-6f}) * glm::sign(parentScale + 1e-9f));
    }
    // Needed above all when the world position is not kept: the local values stay the same, but
    // the new parent moves the whole subtree.
    MarkTransformChanged();
    bool nowShown = ActiveInHierarchy();
    if (!m_isTemplate) {
        if (wasShown && !nowShown) World::Get().DeactivateTree(*this);
        if (!wasShown && nowShown) World::Get().ActivateTree(*this);
    }
}

// Takes one name per round, skipping empty parts and ".", so "A//B" equals "A/B" and an empty path
// gives the object itself. Among children of the same name the first one not being destroyed wins.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        const SceneObject* next = nullptr;
        for (SceneObject* child : at->m_children) {
            if (child->m_name == name && !child->m_destroyPending) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::SiblingIndex() const {
    if (!m_parent) {
        // A root has no sibling list of its own, so its place is looked up among World's roots of
        // the same kind, with 0 when it is not there.
        auto roots = World::Get().Roots(m_isTemplate);
        auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    // The object leaves the list before the index is clamped, so the index counts the remaining
    // siblings. Moving A to 2 in A, B, C leaves B, C and then gives B, C, A. Roots are left as
    // they are.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = this; at; at = at->m_parent) {
        if (at == &ancestor) return true;
    }
    return false;
}

// --- Transform ----------------------------------------------------------------------------------

void SceneObject::MarkTransformChanged() {
    // Children are visited even when already stale, because their versions must rise and watched
    // ones must be listed. A stale parent thus implies stale children, which lets LocalToWorld
    // trust a clean flag.
    m_worldDirty = true;
    m_inverseDirty = true;
    ++m_transformVersion;
    if (m_watchers > 0 && !m_changeListed) ListWatchedChange();
    for (SceneObject* child : m_children) child->MarkTransformChanged();
}

void SceneObject::SetLocalPosition(Vec3 position) {
    m_localPosition = position;
    MarkTransformChanged();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    m_localRotation = glm::normalize(rotation);
    MarkTransformChanged();
}

Vec3 SceneObject::LocalEuler() const { return math::ToEuler(m_localRotation); }
void SceneObject::SetLocalEuler(Vec3 degrees) { SetLocalRotation(math::Euler(degrees)); }

void SceneObject::SetLocalScale(Vec3 scale) {
    m_localScale = scale;
    MarkTransformChanged();
}

const Mat4& SceneObject::LocalToWorld() const {
    if (m_worldDirty) {
        // Scale applies first, then rotation, then translation. Asking the parent rebuilds stale
        // ancestors on the way. The returned reference is to the cache, so a later rebuild changes
        // what it shows.
        Mat4 local = glm::translate(Mat4{1.f}, m_localPosition) * glm::mat4_cast(m_localRotation) *
                     glm::scale(Mat4{1.f}, m_localScale);
        m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
        m_worldDirty = false;
    }
    return m_localToWorld;
}

const Mat4& SceneObject::WorldToLocal() const {
    // Children placed in world space each ask for their parent's inverse; most parents stay put.
    if (m_inverseDirty || m_worldDirty) {
        m_worldToLocal = glm::inverse(LocalToWorld());
        m_inverseDirty = false;
    }
    return m_worldToLocal;
}

Vec3 SceneObject::Position() const { return Vec3(LocalToWorld()[3]); }

void SceneObject::SetPosition(Vec3 position) {
    if (m_parent) {
        // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = (14 -
        // 10) / 2 = 2.
        SetLocalPosition(Vec3(m_parent->WorldToLocal() * Vec4(position, 1.f)));
    } else {
        SetLocalPosition(position);
    }
}

// Multiplies the local rotations up the chain instead of taking the matrix apart, so scale has no
// influence on the result.
Quat SceneObject::Rotation() const {
    Quat rotation = m_localRotation;
    for (const SceneObject* at = m_parent; at; at = at->m_parent) rotation = at->m_localRotation * rotation;
    return rotation;
}

void SceneObject::SetRotation(Quat rotation) {
    if (m_parent) {
        // Undoes the parent's rotation, so that Rotation(), which multiplies it back in front,
        // returns the value given.
        SetLocalRotation(glm::inverse(m_parent->Rotation()) * rotation);
    } else {
        SetLocalRotation(rotation);
    }
}

Vec3 SceneObject::Euler() const { return math::ToEuler(Rotation()); }
void SceneObject::SetEuler(Vec3 degrees) { SetRotation(math::Euler(degrees)); }

// A product per axis that ignores rotation; under a rotated, unevenly scaled parent it is only an
// approximation of the matrix.
Vec3 SceneObject::LossyScale() const {
    Vec3 scale = m_localScale;
    for (const SceneObject* at = m_parent; at; at = at->m_parent) scale *= at->m_localScale;
    return scale;
}

Vec3 SceneObject::Forward() const { return Rotation() * Vec3{0.f, 0.f, 1.f}; }
Vec3 SceneObject::Right() const { return Rotation() * Vec3{1.f, 0.f, 0.f}; }
Vec3 SceneObject::Up() const { return Rotation() * Vec3{0.f, 1.f, 0.f}; }

Vec3 SceneObject::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1.f)); }
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1.f)); }
// Directions are only rotated and keep their length, while points go through the full matrix with
// scale and position.
Vec3 SceneObject::TransformDirection(Vec3 local) const { return Rotation() * local; }
Vec3 SceneObject::InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

void SceneObject::Translate(Vec3 delta, bool inWorld) {
    SetPosition(Position() + (inWorld ? delta : Rotation() * delta));
}

void SceneObject::Rotate(Vec3 degrees, bool inWorld) {
    Quat turn = math::Euler(degrees);
    if (inWorld) {
        // Multiplying on the left turns about the world's axes, on the right about the object's
        // own.
        SetRotation(turn * Rotation());
    } else {
        SetLocalRotation(m_localRotation * turn);
    }
}

// Swings the position around the point and turns the object by the same angle: from (1, 0, 0), 180
// degrees about Y through the origin leads to (-1, 0, 0).
void SceneObject::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat turn = math::AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void SceneObject::LookAt(Vec3 target, Vec3 up) { SetRotation(math::LookRotation(target - Position(), up)); }

// --- Components ---------------------------------------------------------------------------------

void SceneObject::AttachComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* raw = component.get();
    // Owner and type are set, and the component is stored, before World hears of it, so it can
    // already reach its object and siblings at that moment.
    raw->m_object = this;
    raw->m_type = &type;
    m_components.push_back(std::move(component));
    World::Get().OnComponentAdded(*raw);
}

Component& SceneObject::AddComponent(const ComponentType& type) {
    if (!type.create) throw std::runtime_error("the component " + type.name + " cannot be made from data");
    auto component = type.create();
    Component& added = *component;
    AttachComponent(std::move(component), type);
    return added;
}

}  // namespace engine
