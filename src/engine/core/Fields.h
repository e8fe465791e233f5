#pragma once
// Editable fields. A component (or a plain record) declares its fields once, in a static
// Describe, and that one declaration serves loading from data, copying on instantiate (with
// references into the copied subtree remapped) and checking.
//
//     static void Describe(Fields<SwingingSign>& fields) {
//         fields.Add("swingAngle", &SwingingSign::swingAngle)
//               .Add("body", &SwingingSign::body);
//     }

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Data;
class SceneObject;
class Component;

/// Resolves what a field's data names: objects by path, components on them, and assets.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The object at `path` (relative to the enclosing file or template), or a template asset
    /// when `data` is a map with a `template` key. Throws DataError naming the place.
    virtual SceneObject* ResolveObject(const Data& data) = 0;

    /// The field being read, so that an empty reference can name the object after the field.
    const std::string* fieldName = nullptr;
};

/// Originals mapped to their copies during one instantiate.
class RefRemap {
public:
    void Add(const void* original, void* copy) { m_map[original] = copy; }
    void* Find(const void* original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const void*, void*> m_map;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Data& data, LoadContext& context)> read;
    std::function<void(const void* from, void* to)> copy;
    std::function<void(void* self, const RefRemap& remap)> remap;
};

/// How a value type is read from data and remapped after a copy. Specialised below and in the
/// modules that own asset types (meshes, sprites, sounds...).
template <class V, class = void>
struct FieldCodec;

namespace detail {
SceneObject* ResolveObjectField(const Data& data, LoadContext& context);
Component* FindComponentByType(SceneObject& object, const std::type_info& type,
                               const std::function<Component*(Component*)>& cast);
void ReadBool(const Data& data, bool& out);
void ReadInt(const Data& data, int& out);
void ReadFloat(const Data& data, float& out);
void ReadDouble(const Data& data, double& out);
void ReadString(const Data& data, std::string& out);
void ReadVec(const Data& data, float* out, int count);
void ReadColor(const Data& data, Color& out);
void ReadQuat(const Data& data, Quat& out);
void ReadRect(const Data& data, Rect& out);
std::vector<const Data*> ListItems(const Data& data);
}  // namespace detail

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
    static void Read(const Data& data, V& out, LoadContext&) {
        if constexpr (std::is_same_v<V, bool>) {
            detail::ReadBool(data, out);
        } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
            int value = 0;
            detail::ReadInt(data, value);
            out = static_cast<V>(value);
        } else if constexpr (std::is_same_v<V, double>) {
            detail::ReadDouble(data, out);
        } else {
            float value = 0;
            detail::ReadFloat(data, value);
            out = static_cast<V>(value);
        }
    }
    static void Remap(V&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Data& data, std::string& out, LoadContext&) { detail::ReadString(data, out); }
    static void Remap(std::string&, const RefRemap&) {}
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void Read(const Data& data, glm::vec<N, float, glm::defaultp>& out, LoadContext&) {
        detail::ReadVec(data, &out[0], N);
    }
    static void Remap(glm::vec<N, float, glm::defaultp>&, const RefRemap&) {}
};

template <>
struct FieldCodec<Color> {
    static void Read(const Data& data, Color& out, LoadContext&) { detail::ReadColor(data, out); }
    static void Remap(Color&, const RefRemap&) {}
};

template <>
struct FieldCodec<Quat> {
    static void Read(const Data& data, Quat& out, LoadContext&) { detail::ReadQuat(data, out); }
    static void Remap(Quat&, const RefRemap&) {}
};

template <>
struct FieldCodec<Rect> {
    static void Read(const Data& data, Rect& out, LoadContext&) { detail::ReadRect(data, out); }
    static void Remap(Rect&, const RefRemap&) {}
};

/// References to scene objects and components: a path within the file, or a template asset.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Data& data, Ref<T>& out, LoadContext& context) {
        SceneObject* object = detail::ResolveObjectField(data, context);
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = Ref<T>(object);
        } else {
            if (!object) {
                out = nullptr;
                return;
            }
            Component* found = detail::FindComponentByType(
                *object, typeid(T), [](Component* c) -> Component* { return dynamic_cast<T*>(c); });
            out = Ref<T>(dynamic_cast<T*>(found));
        }
    }
    static void Remap(Ref<T>& ref, const RefRemap& remap) {
        if (void* copy = remap.Find(static_cast<const void*>(ref.Raw()))) {
            out_of(ref, copy);
        }
    }

private:
    static void out_of(Ref<T>& ref, void* copy) { ref = Ref<T>(static_cast<T*>(copy)); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static void Read(const Data& data, std::vector<V>& out, LoadContext& context) {
        out.clear();
        for (const Data* item : detail::ListItems(data)) {
            out.emplace_back();
            FieldCodec<V>::Read(*item, out.back(), context);
        }
    }
    static void Remap(std::vector<V>& values, const RefRemap& remap) {
        for (auto& value : values) FieldCodec<V>::Remap(value, remap);
    }
};

template <class T>
class Fields;

/// Plain records with their own Describe read as maps of their fields.
template <class S>
concept DescribedRecord = requires(Fields<S>& fields) { S::Describe(fields); } &&
                          !std::is_base_of_v<Component, S>;

template <class T>
class Fields {
public:
    explicit Fields(std::vector<FieldInfo>& out) : m_out(out) {}

    template <class V>
    Fields& Add(std::string name, V T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](void* self, const Data& data, LoadContext& context) {
            FieldCodec<V>::Read(data, static_cast<T*>(self)->*member, context);
        };
        info.copy = [member](const void* from, void* to) {
            static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
        };
        info.remap = [member](void* self, const RefRemap& remap) {
            FieldCodec<V>::Remap(static_cast<T*>(self)->*member, remap);
        };
        m_out.push_back(std::move(info));
        return *this;
    }

    /// Declares the fields of a base class first, as they come in the base's Describe.
    template <class B>
    Fields& Base() {
        std::vector<FieldInfo> base;
        Fields<B> baseFields(base);
        B::Describe(baseFields);
        for (auto& info : base) {
            FieldInfo wrapped;
            wrapped.name = info.name;
            wrapped.read = [read = info.read](void* self, const Data& d, LoadContext& c) {
                read(static_cast<B*>(static_cast<T*>(self)), d, c);
            };
            wrapped.copy = [copy = info.copy](const void* from, void* to) {
                copy(static_cast<const B*>(static_cast<const T*>(from)),
                     static_cast<B*>(static_cast<T*>(to)));
            };
            wrapped.remap = [remap = info.remap](void* self, const RefRemap& r) {
                remap(static_cast<B*>(static_cast<T*>(self)), r);
            };
            m_out.push_back(std::move(wrapped));
        }
        return *this;
    }

private:
    std::vector<FieldInfo>& m_out;
};

namespace detail {
void ReadRecord(const Data& data, void* record, const std::vector<FieldInfo>& fields,
                LoadContext& context, const char* typeName);

template <class S>
const std::vector<FieldInfo>& RecordFields() {
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> out;
        Fields<S> described(out);
        S::Describe(described);
        return out;
    }();
    return fields;
}
}  // namespace detail

template <DescribedRecord S>
struct FieldCodec<S> {
    static void Read(const Data& data, S& out, LoadContext& context) {
        detail::ReadRecord(data, &out, detail::RecordFields<S>(), context, typeid(S).name());
    }
    static void Remap(S& value, const RefRemap& remap) {
        for (const auto& field : detail::RecordFields<S>()) field.remap(&value, remap);
    }
};

}  // namespace engine
