#include "engine/content/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The document with each number's kind spelt out (the library's dump writes a whole 0 and an
// unsigned 0 alike, and loaders tell them apart).
std::string withKinds(const nlohmann::json& j) {
    if (j.is_object()) {
        std::string s = "{";
        for (const auto& [k, v] : j.items()) s += k + ":" + withKinds(v) + ",";
        return s + "}";
    }
    if (j.is_array()) {
        std::string s = "[";
        for (const auto& v : j) s += withKinds(v) + ",";
        return s + "]";
    }
    return std::string(j.type_name()) + (j.is_number_unsigned() ? "u" : j.is_number_integer() ? "i" : "") + "=" + j.dump();
}

// The fast parse takes what it can and hands the rest to the JSON library's parser: whatever the
// text, the document (number kinds included) and the error are the library's.
TEST(JsonText, TheFastParseGivesTheLibrarysDocumentAndErrorForEveryText) {
    const std::string cases[] = {
        R"({"name": "coin", "layer": 3, "position": [0, 0.5, -2], "tags": ["a", "b"], "on": true, "off": null})",
        R"([1, -1, 1.0, -1.5, 2.5e3, 1e-400, 0, 9223372036854775807, 9223372036854775808, 18446744073709551615])",
        "18446744073709551616",  // beyond 64 bits: the library keeps it as a double
        "[-0, -0.0, 0.0, -0e0]",
        // Negative zeros written as floats only, which the fast parse takes itself; a whole "-0"
        // anywhere, even inside a string, leaves the text to the library.
        R"({"at": [-0.0, 1.5, -0e0, -0E+2, -0.0e-3], "n": -0.25})",
        R"({"id": "a-0", "at": [-0.0]})",
        R"([-0.0, {"x": -0}])",
        // Whole negative zeros: the library's signed 0, never the unsigned 0 that "0" is.
        R"({"at": [-0, 1, 0], "n": [-0]})",
        R"({"text": "tab\t quote\" slash\/ \u00e9 \ud83d\ude00 nul\u0000 end"})",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "  {\"spaced\" : [ ]  }  \n",
        "42",
        nested(256),
        // What neither takes, or what the fast parse leaves to the library.
        nested(257),
        R"({"a": 1, "b": {"c": 2, "c": 3}})",
        R"([{"components": []}, {"name": "x", "components": [], "components": []}])",
        "[1e400]",
        R"({"a": 1,, "b": 2})",
        R"({"a": 1} trailing)",
        "",
        "   ",
        R"(["lone \ud800 surrogate"])",
        "[\"raw\ttab\"]",
        "[\"bad \xC3\x28 utf8\"]",
        "[1, 2",
        "[NaN]",
        "// comment\n{}",
    };
    for (const std::string& text : cases) {
        nlohmann::json fast, library;
        std::string fastError, libraryError;
        const bool fastOk = eng::parseJsonText(text, fast, fastError);
        const bool libraryOk = eng::parseJsonTextWithLibrary(text, library, libraryError);
        EXPECT_EQ(fastOk, libraryOk) << text;
        EXPECT_EQ(fast.dump(), library.dump()) << text;
        EXPECT_EQ(withKinds(fast), withKinds(library)) << text;
        EXPECT_EQ(fastError, libraryError) << text;
    }
}

// Which valid texts the fast parse takes itself: negative zeros written as floats, but not a text
// with a whole "-0" (whose zeros simdjson cannot tell from "0"), nor an empty or failing text.
TEST(JsonText, SaysWhenAValidTextWentToTheSlowerParser) {
    const struct {
        const char* text;
        bool ok;
        bool slow;
    } cases[] = {
        {R"({"a": [1, 2.5, "x"]})", true, false},
        {R"([-0.0, -0e0, 0.0])", true, false},
        {R"([-0, {"x": 0}])", true, true},
        {R"({"id": "lane-0", "at": [-0.5]})", true, false},
        {R"([-0.0, {"x": -0}])", true, true},
        {R"({"id": "a-0", "at": [-0.0]})", true, true},
        {R"({"a": 1, "a": 2})", false, true},
        {"", false, true},
    };
    for (const auto& c : cases) {
        nlohmann::json out;
        std::string error;
        bool slow = !c.slow;
        EXPECT_EQ(eng::parseJsonText(c.text, out, error, slow), c.ok) << c.text;
        EXPECT_EQ(slow, c.slow) << c.text;
    }
}

// An empty file read into a byte list has no storage: its text is a null pointer with no
// characters, which goes to the error path untouched.
TEST(JsonText, AnEmptyTextWithoutStorageIsTheLibrarysErrorForAnEmptyText) {
    nlohmann::json doc = 1;
    std::string error, emptyError;
    EXPECT_FALSE(eng::parseJsonText(std::string_view(nullptr, 0), doc, error));
    EXPECT_TRUE(doc.is_null());
    nlohmann::json library;
    EXPECT_FALSE(eng::parseJsonTextWithLibrary(std::string_view(""), library, emptyError));
    EXPECT_EQ(error, emptyError);
    EXPECT_EQ(error.rfind("parse error at line 1, column 1", 0), 0u) << error;
    error.clear();
    EXPECT_FALSE(eng::parseJsonTextWithLibrary(std::string_view(nullptr, 0), doc, error));
    EXPECT_EQ(error, emptyError);
}

// A text larger than the parse buffers a thread keeps: its document is whole, and the next text
// parsed on the same thread, small or large, reads as the library reads it too.
TEST(JsonText, TextsLargerThanTheKeptBuffersParseWholeOneAfterAnother) {
    auto large = [](const std::string& item, int count) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) text += (i ? "," : "") + item;
        return text + "]";
    };
    const std::string cases[] = {
        large(R"({"name": "part", "at": [0.5, -0.0, 12], "tags": ["a", "b"]})", 4000),
        R"({"small": [1, 2.5, "x"]})",
        large(R"({"name": "part", "at": [0.5, -0.0, 12], "tags": ["a", "b"]})", 4000),
        large(R"({"whole": -0, "n": 3})", 8000),  // to the library, after a fast parse of its size
        large(R"({"name": "part"})", 6000) + ",",  // a large text that fails
        R"([-0.0, 0])",
    };
    ASSERT_GT(cases[0].size(), 200000u);
    for (const std::string& text : cases) {
        nlohmann::json fast, library;
        std::string fastError, libraryError;
        EXPECT_EQ(eng::parseJsonText(text, fast, fastError), eng::parseJsonTextWithLibrary(text, library, libraryError))
            << text.substr(0, 80);
        EXPECT_EQ(withKinds(fast), withKinds(library)) << text.substr(0, 80);
        EXPECT_EQ(fastError, libraryError) << text.substr(0, 80);
    }
}

TEST(JsonText, AKeyGivenTwiceIsNamedWhereverItIs) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(eng::parseJsonText(R"([{"deep": {"level": 1, "level": 2}}])", out, error));
    EXPECT_EQ(error, "the key \"level\" is given twice in one object");
    EXPECT_TRUE(out.is_null());
}

}  // namespace
