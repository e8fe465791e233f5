/*
 * Turns scene and template data into live objects, and keeps the table in which scene names are
 * looked up, which Scan has to fill first. Building takes two passes: Build makes objects and
 * components and queues the component data, then ReadFields fills the queued components, so a
 * reference may point at an object that stands later in the data. A template is merged beneath the
 * node that uses it before the object is made. World::building is set during both passes, and
 * create hooks run once the tree or scene is complete.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/World.h"
#include "engine/storage/Files.h"
#include "engine/render/Renderers.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

namespace SceneRegistry {
namespace {
// Keyed by the lower-case name, which is how Find ignores case; the entry keeps the file's
// spelling.
std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}
std::vector<std::string>& Build() {
    static std::vector<std::string> build;
    return build;
}
bool& BuildFileFound() {
    static bool found = false;
    return found;
}
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}
}  // namespace

void Scan() {
    Entries().clear();
    Build().clear();
    namespace fs = std::filesystem;
    fs::path folder = fs::path(Assets::Root()) / "scenes";
    std::vector<std::string> found;
    if (fs::exists(folder)) {
        for (auto& item : fs::recursive_directory_iterator(folder)) {
            if (item.path().extension() != ".yaml") continue;
            std::string name = item.path().stem().string();
            Entries()[Lower(name)] = {name, item.path().string()};
            found.push_back(name);
        }
    }
    // Directory iteration has no fixed order, so the names are sorted to give the same build list
    // on each run.
    std::sort(found.begin(), found.end());
    auto data = Assets::LoadData("build");
    BuildFileFound() = data != nullptr;
    if (data) {
        for (const Data& scene : (*data)["scenes"].Items()) {
            // Fail throws, so the lookup on the next line cannot give null. The list takes the
            // file's spelling, not that of the build data.
            if (!Find(scene.Text())) scene.Fail("the build lists an unknown scene \"" + scene.Text() + "\"");
            Build().push_back(Find(scene.Text())->name);
        }
    }
    // Scenes the build data leaves out follow in name order: files A, B and C with a build that
    // lists C give C, A, B.
    for (auto& name : found) {
        if (std::find(Build().begin(), Build().end(), name) == Build().end()) Build().push_back(name);
    }
}

// Null for an unknown name. The pointer leads into the map and holds until the next Scan.
const Entry* Find(std::string_view name) {
    auto it = Entries().find(Lower(name));
    return it == Entries().end() ? nullptr : &it->second;
}

const std::vector<std::string>& BuildList() { return Build(); }
bool HasBuildFile() { return BuildFileFound(); }
}  // namespace SceneRegistry

namespace {

// Build rejects a key that is not in this list, so a new object key must be added here as well as
// read there.
const std::vector<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "euler",
                                              "scale", "rect", "components", "children", "template"};

// Matches by the type text. An override merges into the first component of its type, even when the
// base has two; without a match it is appended, and a later override of that type then merges into
// it.
Data MergeComponents(const Data& base, const Data& overrides) {
    Data merged = base;
    for (const Data& item : overrides.Items()) {
        const std::string& type = item["type"].Text();
        bool done = false;
        for (Data& existing : merged.Items()) {
            if (existing["type"].Text() == type) {
                existing.MergeFrom(item);
                done = true;
                break;
            }
        }
        if (!done) merged.Push(item);
    }
    return merged;
}

Data MergeNode(const Data& base, const Data& overrides);

// Names pair an override with a child of the base. If the base child has a "template" key, it is
// kept, and Build expands it later with the merged values on top.
Data MergeChildren(const Data& base, const Data& overrides) {
    Data merged = base;
    for (const Data& item : overrides.Items()) {
        const std::string& name = item["name"].Text();
        bool done = false;
        // A child that brings its own template is a new object, so it is appended even if the base
        // has a child of that name.
        if (!item.Has("template")) {
            for (Data& existing : merged.Items()) {
                if (existing["name"].Text() == name) {
                    existing = MergeNode(existing, item);
                    done = true;
                    break;
                }
            }
        }
        if (!done) merged.Push(item);
    }
    return merged;
}

// Overrides win key by key. Components, children and rect are merged in depth when the base has
// them; other values replace the base's value whole.
Data MergeNode(const Data& base, const Data& overrides) {
    Data merged = base;
    for (const auto& [key, value] : overrides.Entries()) {
        if (key == "template") continue;
        if (key == "components" && base.Has("components")) {
            merged.Set(key, MergeComponents(base["components"], value));
        } else if (key == "children" && base.Has("children")) {
            merged.Set(key, MergeChildren(base["children"], value));
        } else if (key == "rect" && base.Has("rect")) {
            Data rect = base["rect"];
            rect.MergeFrom(value);
            merged.Set(key, rect);
        } else {
            merged.Set(key, value);
        }
    }
    return merged;
}

/// Where references in one file resolve: the object built from that file's root node.
struct Scope {
    std::string file;
    SceneObject* root = nullptr;  ///< None for a scene file: paths start with a root's name.
};

// A component that exists but has its fields still unread, with its data and the scopes that held
// where it was built.
struct PendingComponent {
    Component* component;
    Data data;
    std::vector<Scope> scopes;
};

/// The files of a template chain, outermost first, one a line: those the base already
/// came from, then `file`.
std::string ChainFiles(const Data& base, const std::string& file) {
    // Example: a scene node uses template A, whose object uses template B. The base was marked
    // with B's file, so the result is B's file, a newline, then A's file.
    const Data* inner = base.Find("__templateFile");
    return inner ? inner->Text() + "\n" + file : file;
}

// One Builder serves one tree or one scene: call Build for the roots, then ReadFields once. As
// LoadContext it also resolves the references that field readers ask for.
class Builder final : public LoadContext {
public:
    explicit Builder(bool isTemplate) : m_isTemplate(isTemplate) {}

    // Makes the object for a node, then its children. Scopes come by value, so what a template
    // adds here reaches this subtree and not its siblings. Bad data throws through Fail.
    SceneObject* Build(const Data& node, SceneObject* parent, std::vector<Scope> scopes) {
        Data expanded = node;
        if (node.Has("template")) {
            const Data& pathData = node["template"];
            auto templateData = Assets::LoadData(pathData.Text());
            if (!templateData || !templateData->Has("object")) {
                pathData.Fail("no template at \"" + pathData.Text() + "\"");
            }
            Data base = ExpandTemplates((*templateData)["object"]);
            expanded = MergeNode(base, node);
            expanded.Set("__templateFile", Data::Scalar(ChainFiles(base, (*templateData)["object"].File())));
        }
        for (const auto& [key, value] : expanded.Entries()) {
            // Keys with two leading underscores are the loader's own marks, such as
            // __templateFile, and not input to check.
            if (key.rfind("__", 0) == 0) continue;
            if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
                value.Fail("unknown object key \"" + key + "\"");
            }
        }
        const Data& name = expanded["name"];
        if (name.IsNull()) expanded.Fail("an object needs a name");
        SceneObject* object = World::Get().NewObject(name.Text(), parent, m_isTemplate);
        m_built.push_back(object);
        // BuildObjectTree passes no scopes, so the node's own file becomes the first one. A
        // template's paths start at its root; otherwise the null root sends them to FindGlobal.
        if (scopes.empty()) scopes.push_back({expanded.File(), m_isTemplate ? object : nullptr});
        // A template made from another template resolves the references of every file in the
        // chain against this object, innermost file last so that it wins.
        if (const Data* files = expanded.Find("__templateFile")) {
            std::string_view chain = files->Text();
            while (!chain.empty()) {
                size_t end = chain.find('\n');
                scopes.push_back({std::string(chain.substr(0, end)), object});
                chain = end == std::string_view::npos ? std::string_view{} : chain.substr(end + 1);
            }
        }

        if (const Data* tag = expanded.Find("tag")) object->SetTag(tag->Text());
        // Set before the children are built, because NewObject copies the parent's layer to them.
        // The value may be a name or a number: where no layer is named "5", AsInt reads it as 5.
        if (const Data* layer = expanded.Find("layer")) {
            int number = Layers::FromName(layer->Text());
            if (number < 0) {
                try {
                    number = layer->AsInt();
                } catch (const DataError&) {
                    layer->Fail("unknown layer \"" + layer->Text() + "\"");
                }
            }
            object->SetLayer(number);
        }
        if (const Data* active = expanded.Find("active")) object->SetActive(active->AsBool());
        if (const Data* position = expanded.Find("position")) {
            Vec3 value{0.f};
            detail::ReadVec(*position, &value[0], 3);
            object->SetLocalPosition(value);
        }
        if (const Data* euler = expanded.Find("euler")) {
            Vec3 value{0.f};
            detail::ReadVec(*euler, &value[0], 3);
            object->SetLocalEuler(value);
        }
        if (const Data* scale = expanded.Find("scale")) {
            Vec3 value{1.f};
            detail::ReadVec(*scale, &value[0], 3);
            object->SetLocalScale(value);
        }
        // Comes before the components, so that the check below finds a RectTransform made here and
        // does not add a second.
        if (const Data* rect = expanded.Find("rect")) ReadRect(*object, *rect);
        for (const Data& item : expanded["components"].Items()) {
            const Data& type = item["type"];
            if (type.IsNull()) item.Fail("a component needs a type");
            if (type.Text() == "RectTransform" && object->GetComponent<RectTransform>()) {
                m_pending.push_back({object->GetComponent<RectTransform>(), item, scopes});
                continue;
            }
            const ComponentType* found = Components::Find(type.Text());
            if (!found) type.Fail("unknown component type \"" + type.Text() + "\"");
            if (!found->create) type.Fail("the component " + found->name + " cannot be made from data");
            Component& added = object->AddComponent(*found);
            m_pending.push_back({&added, item, scopes});
        }
        for (const Data& child : expanded["children"].Items()) Build(child, object, scopes);
        return object;
    }

    // Works through the queue in build order. A key must match a field the component's type
    // declares, or it fails. m_scopes and m_current are set per entry because ResolveObject reads
    // them when a field's reader calls back.
    void ReadFields() {
        for (auto& pending : m_pending) {
            m_scopes = pending.scopes;
            m_current = &pending.component->Object();
            const auto& fields = pending.component->Type().fields;
            for (const auto& [key, value] : pending.data.Entries()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    // No hooks run while building, so this only sets the switch.
                    pending.component->SetEnabled(value.AsBool());
                    continue;
                }
                auto field = std::find_if(fields.begin(), fields.end(), [&](auto& f) { return f.name == key; });
                if (field == fields.end()) {
                    value.Fail("unknown field \"" + key + "\" of " + pending.component->Type().name);
                }
                fieldName = &field->name;
                field->read(pending.component, value, *this);
                fieldName = nullptr;
            }
        }
    }

    // During a field read, a map loads a template, an empty path takes the child named after the
    // field, "~" gives no object and a leading slash searches from the roots. Other paths are
    // tried below the holding object, then below the scope's root, or from the roots if the scope
    // has none. An object that is not found throws, so null means "~".
    SceneObject* ResolveObject(const Data& data) override {
        if (data.IsMap()) {
            if (!data.Has("template")) data.Fail("expected a path or {template: ...}");
            SceneObject* found = Assets::LoadTemplate(data["template"].Text());
            if (!found) data["template"].Fail("no template at \"" + data["template"].Text() + "\"");
            return found;
        }
        const std::string& path = data.Text();
        if (path.empty() && fieldName) {
            // A widget field with no object named takes the child named after the field.
            SceneObject* found = m_current ? m_current->Find(*fieldName) : nullptr;
            if (!found) data.Fail("no child \"" + *fieldName + "\" for the field of that name");
            return found;
        }
        if (path == "~") return nullptr;
        if (!path.empty() && path[0] == '/') return FindGlobal(data, path.substr(1));
        // The innermost scope written in the same file as the reference.
        const Scope* scope = nullptr;
        // Scopes are pushed from the outside in, so the search runs backwards: when one file is
        // used at two levels, the nearer root is taken.
        for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
            if (it->file == data.File()) {
                scope = &*it;
                break;
            }
        }
        // A reference from a file that has no scope here falls back to the outermost one.
        if (!scope && !m_scopes.empty()) scope = &m_scopes.front();
        // A path may also start at the object that holds the field, as widget parts do.
        if (m_current && scope && scope->file == data.File()) {
            if (SceneObject* own = m_current->Find(path); own && own != m_current) return own;
        }
        if (scope && scope->root) {
            SceneObject* found = scope->root->Find(path);
            if (!found) data.Fail("no object \"" + path + "\" below " + scope->root->Name() + " or " + m_current->Name());
            return found;
        }
        return FindGlobal(data, path);
    }

    const std::vector<SceneObject*>& Built() const { return m_built; }

private:
    // The part before the first slash names a root and the rest is looked up below it:
    // "UI/Panel/Title" looks for Panel/Title below UI. Roots of the same name are tried in turn
    // until one has the path.
    SceneObject* FindGlobal(const Data& data, std::string_view path) {
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // This builder's roots come first, so that a kept object of the same name does not catch a
        // new scene's reference.
        for (SceneObject* built : m_built) {
            if (!built->Parent() && built->Name() == rootName) {
                if (SceneObject* found = built->Find(rest)) return found;
            }
        }
        for (SceneObject* root : World::Get().Roots()) {
            if (root->Name() == rootName) {
                if (SceneObject* found = root->Find(rest)) return found;
            }
        }
        data.Fail("no object \"" + std::string(path) + "\"");
    }

    void ReadRect(SceneObject& object, const Data& rect) {
        auto* rt = object.GetComponent<RectTransform>();
        if (!rt) rt = &object.AddComponent<RectTransform>();
        auto vec2 = [](const Data& d) {
            Vec2 v{0.f};
            detail::ReadVec(d, &v[0], 2);
            return v;
        };
        for (const auto& [key, value] : rect.Entries()) {
            if (key == "anchorMin") rt->anchorMin = vec2(value);
            else if (key == "anchorMax") rt->anchorMax = vec2(value);
            else if (key == "anchor") rt->anchorMin = rt->anchorMax = vec2(value);
            else if (key == "pivot") rt->pivot = vec2(value);
            else if (key == "pos") rt->anchoredPosition = vec2(value);
            else if (key == "size") rt->sizeDelta = vec2(value);
            else if (key == "stretch") {
                // Insets of 10, 20, 30 and 40 give a sizeDelta of (-40, -60) and an
                // anchoredPosition of (-10, -10), with the anchors spread over the whole parent.
                Vec4 insets{0.f};
                detail::ReadVec(value, &insets[0], 4);
                rt->anchorMin = {0.f, 0.f};
                rt->anchorMax = {1.f, 1.f};
                rt->pivot = {0.5f, 0.5f};
                rt->sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
                rt->anchoredPosition = {(insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f};
            } else {
                value.Fail("unknown rect key \"" + key + "\"");
            }
        }
    }

    bool m_isTemplate;
    std::vector<SceneObject*> m_built;
    std::vector<PendingComponent> m_pending;
    std::vector<Scope> m_scopes;
    SceneObject* m_current = nullptr;
};

// For data read outside an object tree, such as render settings: a value that refers to an object
// fails instead of being resolved.
class NoReferenceContext final : public LoadContext {
public:
    SceneObject* ResolveObject(const Data& data) override { data.Fail("no references here"); }
};
LoadContext& NoReferences() {
    static NoReferenceContext context;
    return context;
}

}  // namespace

// Flattens a node and the chain of templates it builds on into one node. Templates used by its
// children stay in place for Build to expand.
Data ExpandTemplates(const Data& node, int depth) {
    // Ends a chain that leads back to itself: the call at depth 17 fails.
    if (depth > 16) node.Fail("templates include each other too deeply");
    if (!node.Has("template")) return node;
    auto templateData = Assets::LoadData(node["template"].Text());
    if (!templateData || !templateData->Has("object")) {
        node["template"].Fail("no template at \"" + node["template"].Text() + "\"");
    }
    Data base = ExpandTemplates((*templateData)["object"], depth + 1);
    Data merged = MergeNode(base, node);
    merged.Set("__templateFile", Data::Scalar(ChainFiles(base, (*templateData)["object"].File())));
    return merged;
}

// Builds and fills one tree, then runs its create hooks unless it is a template or part of an
// outer build. A nested call leaves the flag set and the hooks to whoever began the outer build.
SceneObject* BuildObjectTree(const Data& node, SceneObject* parent, bool isTemplate) {
    World& world = World::Get();
    bool wasBuilding = world.building;
    world.building = true;
    Builder builder(isTemplate);
    SceneObject* root = nullptr;
    try {
        root = builder.Build(node, parent, {});
        builder.ReadFields();
    } catch (...) {
        // With the flag left on, components added later would not be activated.
        world.building = wasBuilding;
        if (root) world.DestroyNow(*root);
        throw;
    }
    world.building = wasBuilding;
    if (!isTemplate && !wasBuilding) world.RunCreateHooks(*root);
    return root;
}

void BuildSceneFromFile(const SceneRegistry::Entry& entry) {
    World& world = World::Get();
    std::vector<SceneObject*> roots;
    const std::string shortName = std::filesystem::relative(entry.file, Assets::Root()).string();
    // The old scene is gone by now: a scene that cannot be built leaves nothing to play.
    auto fail = [&](const std::string& why) {
        Application::QuitWithError("scene \"" + entry.name + "\" could not be loaded: " + why);
    };
    std::optional<std::string> text = Files::ReadFile(entry.file);
    std::error_code error;
    // Asked after the read has failed, just to give a clearer message.
    if (!text && std::filesystem::is_directory(entry.file, error)) return fail(shortName + " is a folder, not a file");
    if (!text) return fail(shortName + " cannot be read");
    try {
        Data scene = Data::Parse(*text, shortName);
        // "objects: []" is a scene made empty on purpose; a file without the list is a broken one.
        if (!scene.IsMap() || scene.Find("objects") == nullptr)
            return fail(shortName + " holds no \"objects\" list" + (scene.IsNull() ? " (the file is empty)" : ""));
        // Back to the defaults, so that the old scene's settings do not carry over into a scene
        // that sets few or none.
        RenderSettings::Current() = RenderSettings{};
        if (const Data* render = scene.Find("render")) {
            FieldCodec<RenderSettings>::Read(*render, RenderSettings::Current(), NoReferences());
        }
        world.building = true;
        Builder builder(false);
        for (const Data& node : scene["objects"].Items()) roots.push_back(builder.Build(node, nullptr, {{shortName, nullptr}}));
        // Runs after the last root is built, so a field in the first root may refer to an object
        // in the last.
        builder.ReadFields();
        world.building = false;
    } catch (const DataError& error) {
        world.building = false;
        for (SceneObject* root : roots) world.DestroyNow(*root);
        return fail(error.what());
    }
    // Hooks run root by root once the whole scene stands, so OnCreate can find objects of other
    // roots. An earlier root's hooks may destroy a later root, hence the check.
    for (SceneObject* root : roots) {
        // A scene's windows (a daily prompt that greets the player) open with it, by itself.
        if (root->IsAlive()) world.RunCreateHooks(*root);
    }
}

}  // namespace engine
