/*
 * Turns YAML text into a tree of values and gives the operations to read, edit and merge that
 * tree. Parse hands the text to a Composer, which pulls libyaml events one at a time and recurses
 * through Node, so the parser's position is shared state and each call must consume exactly the
 * events of its own value. Anchored values are kept by name and copied wherever an alias asks for
 * them, with depth and node totals checked before the copy. Failures leave as DataError. Lookups
 * that miss give a shared null value instead, so chained reads need no checks between steps.
 */
#include "engine/assets/Data.h"

#include <yaml.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <utility>

namespace engine {

namespace {
// One constant null stands for every missing item or key, so lookups can return a reference that
// stays valid for the whole run.
const Data& NullData() {
    static const Data null;
    return null;
}

/// Limits that a data file never comes near: aliases can make a small text name a tree that is
/// endless (an alias inside its own anchor) or far too large (aliases of aliases).
constexpr int MostDepth = 200;
constexpr long MostNodes = 2'000'000;

/// Builds the tree straight from the parser's events: no document tree in between.
class Composer {
public:
    // The text is not copied and the file name is held by reference, so both must outlive the
    // Composer. Parse meets this by using it within one expression. The shared copy of the name is
    // what the values keep after the Composer is gone.
    Composer(std::string_view text, const std::string& file)
        : m_file(file), m_shared(std::make_shared<const std::string>(file)) {
        yaml_parser_initialize(&m_parser);
        yaml_parser_set_input_string(&m_parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~Composer() { yaml_parser_delete(&m_parser); }
    // The parser struct owns memory that the destructor frees, so a copy would free it twice.
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

    /// The first document; null when the text holds none.
    Data Document() {
        // The first event opens the stream and carries no value. For empty text the next one ends
        // the stream instead of starting a document, which gives the null result. Reading stops
        // after the root value, so further documents are left unread.
        Event event = Next();  // stream start
        event = Next();
        if (event->type != YAML_DOCUMENT_START_EVENT) return Data();
        event = Next();
        return Node(event, 0);
    }

private:
    /// One parser event, freed when it goes.
    class Event {
    public:
        Event() = default;
        // Ownership moves with the flag: the source stops holding, so the event's memory is freed
        // once. The loops in Node rely on this when they assign the next event over the last.
        Event(Event&& other) noexcept : m_event(other.m_event), m_held(other.m_held) { other.m_held = false; }
        Event& operator=(Event&& other) noexcept {
            if (this != &other) {
                Free();
                m_event = other.m_event;
                m_held = std::exchange(other.m_held, false);
            }
            return *this;
        }
        ~Event() { Free(); }
        yaml_event_t* operator->() { return &m_event; }
        yaml_event_t* Raw() { return &m_event; }
        void Hold() { m_held = true; }

    private:
        void Free() {
            if (m_held) yaml_event_delete(&m_event);
            m_held = false;
        }
        yaml_event_t m_event{};
        bool m_held = false;
    };

    struct Anchor {
        Data value;
        // Nodes in the anchored value, itself included, with the aliases inside it counted at
        // their full expanded size.
        long nodes = 0;
        int depth = 0;  ///< Levels below the anchored value.
        // False while the value is still being read, which is how an alias inside its own anchor
        // is noticed.
        bool finished = false;
    };

    Event Next() {
        Event event;
        // On failure the event was never marked as held, so its destructor leaves it alone. The
        // parser counts lines from 0, hence the 1 added for the message.
        if (!yaml_parser_parse(&m_parser, event.Raw())) {
            const char* problem = m_parser.problem ? m_parser.problem : "cannot be read";
            throw DataError(m_file + ":" + std::to_string(m_parser.problem_mark.line + 1) + ": " + problem);
        }
        event.Hold();
        return event;
    }

    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw DataError(m_file + ":" + std::to_string(line) + ": " + message);
    }

    // Adds to the running total for the document. Aliases add the whole size of their target, so
    // the limit applies to the expanded tree and not to the length of the text.
    void Count(int line, long nodes) {
        m_nodes += nodes;
        if (m_nodes > MostNodes) Fail(line, "too many values");
    }

    // Only plain, untagged text can be null: a bare ~ or null is, while "null" in quotes or with a
    // tag stays a scalar with that text. The spellings are exact, so nULL is a scalar too.
    static bool IsNull(const yaml_event_t& event) {
        if (event.data.scalar.tag || event.data.scalar.style != YAML_PLAIN_SCALAR_STYLE) return false;
        std::string_view text(reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length);
        return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
    }

    static const char* AnchorOf(const yaml_event_t& event) {
        switch (event.type) {
            case YAML_SCALAR_EVENT:
                return reinterpret_cast<const char*>(event.data.scalar.anchor);
            case YAML_SEQUENCE_START_EVENT:
                return reinterpret_cast<const char*>(event.data.sequence_start.anchor);
            case YAML_MAPPING_START_EVENT:
                return reinterpret_cast<const char*>(event.data.mapping_start.anchor);
            default:
                return nullptr;
        }
    }

    /// The value that `event` starts, with everything inside it; `deepest` learns how many
    /// levels it holds.
    Data Node(Event& event, int depth, int* deepest = nullptr) {
        const int line = int(event->start_mark.line) + 1;
        // The root is at depth 0, so a value at depth 200 is still accepted and one at 201 is
        // refused. This also bounds the recursion of Node.
        if (depth > MostDepth) Fail(line, "nested too deeply");
        if (event->type == YAML_ALIAS_EVENT) return Alias(event, line, depth, deepest);
        Count(line, 1);
        const char* anchor = AnchorOf(*event.Raw());
        std::string anchorName = anchor ? anchor : "";
        // Entered as unfinished before the contents are read, so that an alias met inside can be
        // told from one with no anchor at all. Reusing a name replaces the earlier anchor for the
        // aliases that follow.
        if (anchor) m_anchors[anchorName] = Anchor{};
        const long nodesBefore = m_nodes;
        int below = 0;
        Data value;
        switch (event->type) {
            case YAML_SCALAR_EVENT:
                if (!IsNull(*event.Raw())) {
                    value = Data::Scalar(std::string(reinterpret_cast<const char*>(event->data.scalar.value), event->data.scalar.length));
                    value.SetPlace(m_shared, line);
                }
                break;
            case YAML_SEQUENCE_START_EVENT: {
                value = Data::List();
                value.SetPlace(m_shared, line);
                for (Event item = Next(); item->type != YAML_SEQUENCE_END_EVENT; item = Next()) {
                    int deep = 0;
                    value.Push(Node(item, depth + 1, &deep));
                    // An item's own depth plus the step down to it: a list of scalars ends with 1,
                    // a list holding such a list with 2.
                    below = std::max(below, deep + 1);
                }
                break;
            }
            case YAML_MAPPING_START_EVENT: {
                value = Data::Map();
                value.SetPlace(m_shared, line);
                for (Event key = Next(); key->type != YAML_MAPPING_END_EVENT; key = Next()) {
                    const int keyLine = int(key->start_mark.line) + 1;
                    // Key consumes all events of the key, even when it is a list or map, so the
                    // next event is the start of the value. A key written << gets no special
                    // treatment and is stored as an ordinary entry.
                    std::string name = Key(key, depth + 1);
                    // Checked before the value is read. Keys that read as empty count as the same
                    // key, so two null keys in one map also fail here.
                    if (value.Has(name)) Fail(keyLine, "the key \"" + name + "\" is given twice");
                    Event item = Next();
                    int deep = 0;
                    Data entry = Node(item, depth + 1, &deep);
                    below = std::max(below, deep + 1);
                    value.Entries().emplace_back(std::move(name), std::move(entry));
                }
                break;
            }
            default:
                Fail(line, "unexpected text");
        }
        if (deepest) *deepest = below;
        // The total was noted after this node had been counted, so 1 is added back. An anchored
        // list of three scalars notes 1 and ends at 4, giving 4 - 1 + 1 = 4 nodes.
        if (anchor) m_anchors[anchorName] = Anchor{value, m_nodes - nodesBefore + 1, below, true};
        return value;
    }

    Data Alias(Event& event, int line, int depth, int* deepest) {
        std::string name(reinterpret_cast<const char*>(event->data.alias.anchor));
        auto found = m_anchors.find(name);
        if (found == m_anchors.end()) Fail(line, "no anchor &" + name + " before this alias");
        const Anchor& anchor = found->second;
        if (!anchor.finished) Fail(line, "nested too deeply: the alias *" + name + " lies inside its own anchor");
        // The copy brings its own levels along: at depth 150, a target 50 levels deep just fits
        // and one of 60 does not.
        if (depth + anchor.depth > MostDepth) Fail(line, "nested too deeply");
        // Counted before the copy is made, so an oversized expansion fails without being built. A
        // list of ten aliases to a 4-node list counts as 41.
        Count(line, anchor.nodes);
        if (deepest) *deepest = anchor.depth;
        // The copy keeps the file and line of the anchored value, so later errors point there and
        // not at the alias.
        return anchor.value;
    }

    /// A key's text. A key that is not a single value reads as empty, as does a null one.
    std::string Key(Event& event, int depth) {
        // An anchored key goes through Node instead, so that its anchor is recorded for later
        // aliases.
        if (event->type == YAML_SCALAR_EVENT && !event->data.scalar.anchor) {
            if (IsNull(*event.Raw())) return {};
            Count(int(event->start_mark.line) + 1, 1);
            return std::string(reinterpret_cast<const char*>(event->data.scalar.value), event->data.scalar.length);
        }
        Data key = Node(event, depth);
        return key.IsScalar() ? key.Text() : std::string();
    }

    yaml_parser_t m_parser{};
    const std::string& m_file;
    std::shared_ptr<const std::string> m_shared;
    long m_nodes = 0;
    std::map<std::string, Anchor> m_anchors;
};
}  // namespace

// With no file name the value has no place, and its error messages then carry no prefix. The
// Composer sets the place separately so that values share one name.
Data Data::Scalar(std::string text, std::string file, int line) {
    Data data;
    data.m_kind = Kind::Scalar;
    data.m_text = std::move(text);
    if (!file.empty()) data.m_file = std::make_shared<const std::string>(std::move(file));
    data.m_line = line;
    return data;
}

Data Data::List(std::string file, int line) {
    Data data;
    data.m_kind = Kind::List;
    if (!file.empty()) data.m_file = std::make_shared<const std::string>(std::move(file));
    data.m_line = line;
    return data;
}

Data Data::Map(std::string file, int line) {
    Data data;
    data.m_kind = Kind::Map;
    if (!file.empty()) data.m_file = std::make_shared<const std::string>(std::move(file));
    data.m_line = line;
    return data;
}

Data Data::Parse(std::string_view text, const std::string& file) {
    Data data = Composer(text, file).Document();
    // Values the Composer gives a place already have a name. A null root has none, so it gets the
    // file name here.
    if (!data.m_file) data.m_file = std::make_shared<const std::string>(file);
    return data;
}

void Data::SetPlace(std::shared_ptr<const std::string> file, int line) {
    m_file = std::move(file);
    m_line = line;
}

const std::string& Data::File() const {
    static const std::string none;
    return m_file ? *m_file : none;
}

// Gives for example "a.yaml:12: ", or nothing when the file is unnamed, so it can be put in front
// of a message as it is.
std::string Data::Where() const {
    if (!m_file || m_file->empty()) return {};
    return *m_file + ":" + std::to_string(m_line) + ": ";
}

void Data::Fail(std::string_view message) const { throw DataError(Where() + std::string(message)); }

// Null reads as empty text, while a list or map throws. Callers can thus treat an absent value
// like an empty one.
const std::string& Data::Text() const {
    if (m_kind != Kind::Scalar) {
        if (m_kind == Kind::Null) {
            static const std::string empty;
            return empty;
        }
        Fail("expected a single value");
    }
    return m_text;
}

bool Data::AsBool() const {
    const std::string& text = Text();
    if (text == "true" || text == "True" || text == "yes" || text == "1") return true;
    if (text == "false" || text == "False" || text == "no" || text == "0") return false;
    Fail("expected true or false, found \"" + text + "\"");
}

// The whole text must be one decimal number that fits an int. "-7" is read, while "12px", "+5",
// "1.5", empty text and values out of range all throw.
int Data::AsInt() const {
    const std::string& text = Text();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        Fail("expected a whole number, found \"" + text + "\"");
    }
    return value;
}

float Data::AsFloat() const { return static_cast<float>(AsDouble()); }

double Data::AsDouble() const {
    const std::string& text = Text();
    // strtod would stop at the start of empty text, which is also its end, and the check below
    // would let it pass as 0.
    if (text.empty()) Fail("expected a number, found nothing");
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) Fail("expected a number, found \"" + text + "\"");
    return value;
}

const Data& Data::operator[](size_t index) const {
    if (m_kind != Kind::List || index >= m_items.size()) return NullData();
    return m_items[index];
}

// Meant for a list or a null value, which becomes a list. Other kinds keep their kind, and
// indexing looks inside lists alone. Adding may move the items, so references to them do not
// survive it.
void Data::Push(Data item) {
    if (m_kind == Kind::Null) m_kind = Kind::List;
    m_items.push_back(std::move(item));
}

bool Data::Has(std::string_view key) const { return Find(key) != nullptr; }

const Data& Data::operator[](std::string_view key) const {
    const Data* found = Find(key);
    return found ? *found : NullData();
}

// Searches the entries in order and gives null for anything but a map. The pointer lasts until
// entries are added or removed.
const Data* Data::Find(std::string_view key) const {
    if (m_kind != Kind::Map) return nullptr;
    for (const auto& [name, value] : m_entries) {
        if (name == key) return &value;
    }
    return nullptr;
}

Data* Data::Find(std::string_view key) {
    return const_cast<Data*>(static_cast<const Data*>(this)->Find(key));
}

// An existing key keeps its position and gets the new value; a new key goes to the end. A null
// value becomes a map first.
void Data::Set(std::string key, Data value) {
    if (m_kind == Kind::Null) m_kind = Kind::Map;
    if (Data* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.emplace_back(std::move(key), std::move(value));
}

bool Data::Remove(std::string_view key) {
    auto before = m_entries.size();
    std::erase_if(m_entries, [key](const auto& entry) { return entry.first == key; });
    return m_entries.size() != before;
}

// Merging {b: {c: 5}, e: 6} into {a: 1, b: {c: 2, d: 3}} gives {a: 1, b: {c: 5, d: 3}, e: 6}.
// Lists are replaced whole, and a null override replaces what was there instead of being skipped.
// Replaced values take the place of the override, so errors name the file that set them.
void Data::MergeFrom(const Data& overrides) {
    if (overrides.m_kind == Kind::Map && m_kind == Kind::Map) {
        for (const auto& [key, value] : overrides.m_entries) {
            if (Data* mine = Find(key)) {
                mine->MergeFrom(value);
            } else {
                m_entries.emplace_back(key, value);
            }
        }
        return;
    }
    *this = overrides;
}

}  // namespace engine
