/*
 * Does the singleton creators' work that does not depend on the singleton's type: naming, making
 * kept objects, copying templates and walking object paths. The creator templates in the header
 * call these helpers, then add or fetch the component themselves.
 */
#include "frame/Singleton.h"

#include "frame/ResourceMgr.h"
#include "frame/TovikGameKernel.h"

#include "engine/core/Component.h"
#include "engine/platform/Application.h"

namespace OsrinFramework::Singleton {

// When set, CreateMonoSingleton also works outside play, and the plain objects it makes are not
// kept across loads.
bool CMonoSingletonCreator::IsUnitTestMode = false;

std::string ShortTypeName(const char* mangled) {
    std::string name = engine::detail::Demangle(mangled);
    // Template arguments go first, since they may contain "::" themselves. "A::B<C::D>" becomes
    // "A::B" and then "B"; in the other order the result would be "D>".
    if (auto template_ = name.find('<'); template_ != std::string::npos) name.resize(template_);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

bool CMonoSingletonCreator::Playing() {
    return engine::Application::IsPlaying();
}

engine::SceneObject* CMonoSingletonCreator::MakeKeptObject(const std::string& name, bool keep) {
    engine::SceneObject* object = engine::SceneObject::Create(name).Get();
    if (keep) engine::KeepAcrossLoads(*object);
    return object;
}

engine::SceneObject* CMonoSingletonCreator::InstantiateTemplate(std::string_view path,
                                                                const std::string& fallbackName) {
    engine::SceneObject* object = nullptr;
    if (auto* resources = Base::TovikGameKernel::Get<Res::IResourceMgr>()) {
        Res::Asset asset = resources->LoadResourceObjSync(
            std::string(path), typeid(engine::SceneObject), Res::AssetInMemoryType::Normal);
        // The singleton gets a copy, so the cached template stays available for later requests.
        // Without a resource service or a template, object stays null and the named empty object
        // is made below.
        if (engine::SceneObject* templ = Res::AsTemplate(asset)) {
            object = engine::Instantiate(*templ).Get();
        }
    }
    if (!object) object = engine::SceneObject::Create(fallbackName).Get();
    // Kept whatever the caller asked: a singleton outlives its scene.
    engine::KeepAcrossLoads(*object);
    return object;
}

engine::SceneObject* CMonoSingletonCreator::FindGameObject(std::string_view path, bool build,
                                                           bool dontDestroy) {
    if (path.empty()) return nullptr;
    engine::SceneObject* current = nullptr;
    size_t start = 0;
    bool first = true;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part(
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        engine::SceneObject* next = nullptr;
        if (first) {
            // Only the first part is searched for by name through the engine; later parts must be
            // direct children of the object before them, and the first match wins.
            next = engine::FindObject(part);
        } else {
            for (engine::SceneObject* child : current->Children()) {
                if (child->Name() == part) {
                    next = child;
                    break;
                }
            }
        }
        if (!next) {
            if (!build) return nullptr;
            // For the first part current is still null, so the new object is given no parent.
            next =
                engine::SceneObject::Create(part, engine::Ref<engine::SceneObject>(current)).Get();
            // Only a newly made first part is marked as kept; one that was found is left as it
            // was.
            if (first && dontDestroy && !IsUnitTestMode) engine::KeepAcrossLoads(*next);
        }
        current = next;
        first = false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return current;
}

}  // namespace OsrinFramework::Singleton
