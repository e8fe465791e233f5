/*
 * Builds an AnimationClip from parsed data and checks it on the way, so that playback can rely on
 * its shape. FromData reads each track's property through ReadProperty and its keys through
 * ReadValue, which packs each kind of value into a Vec4. It then reads and sorts the events and
 * settles length and looping. Bad input is reported through Fail on the data node at fault.
 */
#include "engine/motion/Animator.h"

#include "engine/assets/Data.h"

#include <algorithm>

namespace engine {
namespace {

struct PropertyName {
    const char* name;
    AnimProperty property;
    int width;  ///< Numbers in one key's value.
};
constexpr PropertyName PropertyNames[] = {
    {"position", AnimProperty::Position, 3}, {"euler", AnimProperty::Euler, 3},
    {"scale", AnimProperty::Scale, 3},       {"color", AnimProperty::Color, 4},
    {"active", AnimProperty::Active, 1},
};

// Nothing is returned after the loop, so this relies on Fail not coming back.
const PropertyName& ReadProperty(const Data& data) {
    for (const auto& entry : PropertyNames) {
        if (data.Text() == entry.name) return entry;
    }
    data.Fail("unknown animated property \"" + data.Text() +
              "\"; expected position, euler, scale, color or active");
}

// Active becomes 1 or 0 in all four numbers. The other properties take a list of their exact
// width, except that a colour may leave out alpha and may be a hex text, and a scale may be one
// number.
Vec4 ReadValue(const Data& data, const PropertyName& property) {
    if (property.property == AnimProperty::Active) {
        if (!data.IsScalar()) data.Fail("an active key is true or false");
        return Vec4(data.AsBool() ? 1.f : 0.f);
    }
    if (property.property == AnimProperty::Color && data.IsScalar()) {
        if (data.Text().empty() || data.Text()[0] != '#')
            data.Fail("a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return Color::Hex(data.Text()).ToVec4();
    }
    // A single number scales uniformly.
    if (property.property == AnimProperty::Scale && data.IsScalar()) return Vec4(data.AsFloat());
    if (!data.IsList())
        data.Fail("expected a list of " + std::to_string(property.width) + " numbers");
    const size_t size = data.Size();
    const bool fits =
        size == size_t(property.width) || (property.property == AnimProperty::Color && size == 3);
    if (!fits)
        data.Fail("expected " + std::to_string(property.width) + " numbers, found " +
                  std::to_string(size));
    // The last number starts at 1 so that a colour of three is opaque: [1, 0.5, 0] becomes (1,
    // 0.5, 0, 1).
    Vec4 value(0.f, 0.f, 0.f, 1.f);
    for (size_t i = 0; i < size; ++i)
        value[int(i)] = data[i].AsFloat();
    return value;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromData(const Data& data, std::string name) {
    if (!data.IsMap()) data.Fail("an animation clip is a map with tracks:");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    // Latest time of any key or event, used as the length when the data gives none.
    float last = 0.f;
    for (const Data& trackData : data["tracks"].Items()) {
        AnimTrack track;
        track.path = trackData["path"].IsNull() ? std::string() : trackData["path"].Text();
        const Data& propertyData = trackData["property"];
        if (propertyData.IsNull()) trackData.Fail("a track needs a property");
        const PropertyName& property = ReadProperty(propertyData);
        track.property = property.property;
        for (const Data& keyData : trackData["keys"].Items()) {
            if (!keyData.Has("time") || !keyData.Has("value"))
                keyData.Fail("a key has time and value");
            Keyframe key{keyData["time"].AsFloat(), ReadValue(keyData["value"], property)};
            // ValueAt searches the keys by halving, which needs them sorted. Equal times are
            // allowed and make the value jump.
            if (!track.keys.empty() && key.time < track.keys.back().time) {
                keyData.Fail("keys must come in time order");
            }
            last = std::max(last, key.time);
            track.keys.push_back(key);
        }
        // ValueAt reads the first and last key without checking for an empty list.
        if (track.keys.empty()) trackData.Fail("a track needs at least one key");
        clip->tracks.push_back(std::move(track));
    }
    for (const Data& eventData : data["events"].Items()) {
        if (!eventData.Has("time") || !eventData.Has("name"))
            eventData.Fail("an event has time and name");
        float time = eventData["time"].AsFloat();
        last = std::max(last, time);
        clip->events.emplace_back(time, eventData["name"].Text());
    }
    std::sort(clip->events.begin(), clip->events.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // With keys up to 0.8 and an event at 1.2 the length becomes 1.2. A stated length wins, even
    // over later keys.
    clip->length = data.Has("length") ? data["length"].AsFloat() : last;
    // Playback divides by the length. A clip whose only key is at 0 therefore has to state one.
    if (clip->length <= 0.f) data.Fail("an animation clip needs a length above 0");
    clip->loop = data.Has("loop") ? data["loop"].AsBool() : true;
    return clip;
}

}  // namespace engine
