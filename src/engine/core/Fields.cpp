/*
 * Converts parsed data into field values for the FieldCodec templates. Each reader converts one
 * value, or calls Fail on the node whose shape is wrong; the code after such a call relies on it
 * not returning. ReadRecord matches map keys to FieldInfo entries and runs their read functions,
 * which lead back to these readers or, for nested records, to ReadRecord itself.
 */
#include "engine/core/Fields.h"

#include "engine/assets/Data.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::detail {

SceneObject* ResolveObjectField(const Data& data, LoadContext& context) {
    if (data.IsNull()) return nullptr;
    return context.ResolveObject(data);
}

// The cast decides the match. The Ref codec passes a dynamic_cast, so derived components count
// too, and the first one in the object's order wins.
Component* FindComponentByType(SceneObject& object, const std::type_info&,
                               const std::function<Component*(Component*)>& cast) {
    for (const auto& component : object.Components()) {
        if (Component* found = cast(component.get())) return found;
    }
    return nullptr;
}

void ReadBool(const Data& data, bool& out) { out = data.AsBool(); }
void ReadInt(const Data& data, int& out) { out = data.AsInt(); }
void ReadFloat(const Data& data, float& out) { out = data.AsFloat(); }
void ReadDouble(const Data& data, double& out) { out = data.AsDouble(); }
void ReadString(const Data& data, std::string& out) { out = data.IsNull() ? std::string() : data.Text(); }

// A single number fills every element, so 2 with a count of 3 gives (2, 2, 2). `out` must have
// room for `count` floats.
void ReadVec(const Data& data, float* out, int count) {
    if (data.IsScalar()) {
        float value = data.AsFloat();
        for (int i = 0; i < count; ++i) out[i] = value;
        return;
    }
    if (!data.IsList() || static_cast<int>(data.Size()) != count) {
        data.Fail("expected a list of " + std::to_string(count) + " numbers");
    }
    for (int i = 0; i < count; ++i) out[i] = data[static_cast<size_t>(i)].AsFloat();
}

void ReadColor(const Data& data, Color& out) {
    if (data.IsScalar()) {
        const std::string& text = data.Text();
        // Checked here because Color::Hex turns text of the wrong length into white instead of
        // reporting it.
        if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
            data.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        }
        out = Color::Hex(text);
        return;
    }
    if (!data.IsList() || (data.Size() != 3 && data.Size() != 4)) {
        data.Fail("expected a colour: \"#RRGGBB\" or [r, g, b, a]");
    }
    out = {data[0].AsFloat(), data[1].AsFloat(), data[2].AsFloat(),
           data.Size() == 4 ? data[3].AsFloat() : 1.f};
}

void ReadQuat(const Data& data, Quat& out) {
    Vec3 euler{0.f};
    ReadVec(data, &euler[0], 3);
    out = math::Euler(euler);
}

void ReadRect(const Data& data, Rect& out) {
    float values[4];
    ReadVec(data, values, 4);
    out = {values[0], values[1], values[2], values[3]};
}

// The pointers refer to items inside `data`, which must outlive them. Null counts as an empty
// list.
std::vector<const Data*> ListItems(const Data& data) {
    std::vector<const Data*> items;
    if (data.IsNull()) return items;
    if (!data.IsList()) data.Fail("expected a list");
    for (const Data& item : data.Items()) items.push_back(&item);
    return items;
}

// Null data and absent keys leave the record's current values in place.
void ReadRecord(const Data& data, void* record, const std::vector<FieldInfo>& fields,
                LoadContext& context, const char* typeName) {
    if (data.IsNull()) return;
    if (!data.IsMap()) data.Fail("expected the fields of " + Demangle(typeName));
    for (const auto& [key, value] : data.Entries()) {
        const FieldInfo* field = nullptr;
        for (const auto& candidate : fields) {
            // The last match wins, so a field added after Base() hides a base field of the same
            // name.
            if (candidate.name == key) field = &candidate;
        }
        if (!field) value.Fail("unknown field \"" + key + "\" of " + Demangle(typeName));
        // Reads nest through records, so the outer field's name is put back once the inner read is
        // done.
        const std::string* previous = context.fieldName;
        context.fieldName = &field->name;
        field->read(record, value, context);
        context.fieldName = previous;
    }
}

}  // namespace engine::detail
