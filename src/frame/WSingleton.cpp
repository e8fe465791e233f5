/*
 * Names and places the scene objects that hold singleton components. The creator templates either
 * name a standalone object through ShortName or have FindGameObject walk a path and build what is
 * absent, then add the component to the result.
 */
#include "frame/WSingleton.h"

#include "frame/Singleton.h"

namespace WFramework {

std::string WSingletonCreator::ShortName(const engine::ComponentType& type) {
    std::string name = type.name;
    // Template arguments go first, since they may contain "::" themselves: A::Box<B::C> becomes
    // A::Box, then Box.
    if (auto template_ = name.find('<'); template_ != std::string::npos) name.resize(template_);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// Does not look at unit-test mode itself; the caller must work that into the keep flag.
engine::SceneObject* WSingletonCreator::MakeObject(const std::string& name, bool keep) {
    engine::SceneObject* object = engine::SceneObject::Create(name).Get();
    if (keep) engine::KeepAcrossLoads(*object);
    return object;
}

engine::SceneObject* WSingletonCreator::FindGameObject(engine::SceneObject* root,
                                                       std::string_view path, bool build,
                                                       bool dontDestroy) {
    if (path.empty()) return nullptr;
    // "Managers/Sound" gives two parts. Empty parts stay in, so a leading or doubled slash yields
    // a part with an empty name.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.emplace_back(
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.empty()) return nullptr;
    return FindGameObject(root, parts, 0, build, dontDestroy);
}

engine::SceneObject* WSingletonCreator::FindGameObject(engine::SceneObject* root,
                                                       const std::vector<std::string>& parts,
                                                       size_t index, bool build, bool dontDestroy) {
    // The walk always starts from the scenes' shown objects; `root` is not part of it.
    engine::SceneObject* parent = nullptr;
    for (size_t i = index; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        engine::SceneObject* found = nullptr;
        if (!parent) {
            found = engine::FindObject(part);
        } else {
            // Only direct children are compared, and the first match wins when names repeat.
            for (engine::SceneObject* child : parent->Children()) {
                if (child->Name() == part) {
                    found = child;
                    break;
                }
            }
        }
        if (!found && build) {
            found =
                engine::SceneObject::Create(part, engine::Ref<engine::SceneObject>(parent)).Get();
            // Only a newly made first object is marked as kept. One that was found stays as it
            // was, and deeper parts get no mark of their own.
            if (!parent && dontDestroy && !mIsUnitTestMode) engine::KeepAcrossLoads(*found);
        }
        // Without build, a missing part ends the walk with null, not with the deepest object
        // reached.
        if (!found) return nullptr;
        parent = found;
    }
    return parent;
}

}  // namespace WFramework
