// Data files as the loaders read them: values, nulls, shared anchors, and errors that name the
// file and line.

#include "engine/assets/Data.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

TEST(DataFiles, ValuesNullsAndAnchorsReadAsWritten) {
    const Data data = Data::Parse(
        "# a comment\n"
        "name: \"a: b\"\n"
        "quotedNull: \"null\"\n"
        "plainNull: null\n"
        "tilde: ~\n"
        "missing:\n"
        "text: |\n"
        "  first\n"
        "  second\n"
        "shared: &colours [red, {tint: blue}]\n"
        "again: *colours\n"
        "flow: {x: 1, y: [2, 3]}\n",
        "values.yaml");
    EXPECT_EQ(data["name"].Text(), "a: b");
    EXPECT_EQ(data["quotedNull"].Text(), "null");
    EXPECT_TRUE(data["plainNull"].IsNull());
    EXPECT_TRUE(data["tilde"].IsNull());
    EXPECT_TRUE(data["missing"].IsNull());
    EXPECT_TRUE(data.Has("missing"));
    EXPECT_EQ(data["text"].Text(), "first\nsecond\n");
    EXPECT_EQ(data["again"][1]["tint"].Text(), "blue");
    EXPECT_EQ(data["flow"]["y"][1].AsInt(), 3);
    // Every value knows its place, for the messages of whoever reads it.
    EXPECT_EQ(data["flow"]["x"].Where(), "values.yaml:12: ");
    EXPECT_EQ(data["again"][0].File(), "values.yaml");

    // Only the first document counts; a text with none is null.
    EXPECT_EQ(Data::Parse("a: 1\n---\nb: 2\n", "two.yaml").Entries().size(), 1u);
    EXPECT_TRUE(Data::Parse("# nothing here\n", "empty.yaml").IsNull());
}

TEST(DataFiles, WrongTextFailsWithItsFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a: 1\nb: [1, 2\nc: 3\n", "bad.yaml:3: "},
        {"a: 1\nb: c: d\n", "bad.yaml:2: "},
        {"a: 1\na: 2\n", "bad.yaml:2: the key \"a\" is given twice"},
        {"a: *nowhere\n", "bad.yaml:1: no anchor &nowhere"},
        // An alias inside its own anchor would name an endless tree.
        {"a: &loop [1, *loop]\n", "bad.yaml:1: nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Data::Parse(c.text, "bad.yaml");
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}
