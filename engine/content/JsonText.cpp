#include "engine/content/JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace eng {

namespace {

using Json = nlohmann::json;

// Builds the document like the library's own parser, refusing to nest deeper than the limit or to
// take a key twice in one object (the library would silently keep only the last, dropping what
// the first held), and keeping the first error as text instead of throwing it.
class BoundedDomBuilder {
public:
    explicit BoundedDomBuilder(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool key(Json::string_t& v) {
        std::vector<std::string>& seen = keys_[objects_ - 1];
        if (std::find(seen.begin(), seen.end(), v) != seen.end()) {
            duplicate_ = v;
            return false;
        }
        seen.push_back(v);
        return dom_.key(v);
    }
    bool start_object(std::size_t n) {
        if (!enter()) return false;
        // The key lists of closed objects are kept for reuse.
        if (keys_.size() <= objects_) keys_.emplace_back();
        keys_[objects_++].clear();
        return dom_.start_object(n);
    }
    bool end_object() {
        --depth_;
        --objects_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array() { --depth_; return dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        position_ = position;
        token_ = token;
        id_ = e.id;
        what_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::optional<std::string>& duplicate() const { return duplicate_; }
    int id() const { return id_; }
    std::size_t position() const { return position_; }
    const std::string& token() const { return token_; }
    const std::string& what() const { return what_; }

private:
    bool enter() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::vector<std::vector<std::string>> keys_;  // the keys met so far, per open object
    std::size_t objects_ = 0;                     // open objects
    std::optional<std::string> duplicate_;
    int id_ = 0;
    std::size_t position_ = 0;
    std::string token_;
    std::string what_;
};

// "line L, column C" of a character offset, both counted from 1.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = (lineStart == std::string_view::npos ? offset : offset - lineStart - 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The largest text whose parse buffers a thread keeps for its next parse (about 1 MiB of them).
constexpr std::size_t kKeptParserCapacity = std::size_t(64) << 10;

// The library's number-overflow error (a number a double cannot hold, such as 1e400).
constexpr int kNumberOverflow = 406;

// The text being built from, and whether it holds a whole "-0" anywhere. The library keeps a whole
// "-0" as the signed whole number 0 and "0" as the unsigned one; simdjson gives the same 0 for both
// (or, in some builds, -0.0 for "-0"), so a text with a whole "-0" goes to the library whenever a
// zero could be one. A "-0" inside a string counts too; it can only send the text to the library.
class Source {
public:
    explicit Source(std::string_view text) : text_(text) {}
    bool hasWholeNegativeZero() const {
        if (!known_) {
            known_ = true;
            for (std::size_t p = text_.find("-0"); p != std::string_view::npos && !whole_; p = text_.find("-0", p + 2)) {
                const std::size_t next = p + 2;
                whole_ = !(next < text_.size() && (text_[next] == '.' || text_[next] == 'e' || text_[next] == 'E'));
            }
        }
        return whole_;
    }

private:
    std::string_view text_;
    mutable bool known_ = false;
    mutable bool whole_ = false;
};

// Builds the document from simdjson's parse, which is several times faster than the library's
// own. False when the text is not one it takes as is (bad syntax, a number a double cannot hold,
// a key given twice, nesting deeper than the limit, a zero where the text holds a whole "-0"): the library's parser then
// reads it again, so the result and every error message stay the library's.
bool fromSimdjson(simdjson::dom::element e, Json& out, int depth, const Source& src) {
    using Type = simdjson::dom::element_type;
    switch (e.type()) {
        case Type::ARRAY: {
            if (depth >= kMaxJsonDepth) return false;
            simdjson::dom::array a = e.get_array().value_unsafe();
            out = Json::array();
            Json::array_t& items = out.get_ref<Json::array_t&>();
            items.reserve(a.size());
            for (simdjson::dom::element item : a) {
                items.emplace_back();
                if (!fromSimdjson(item, items.back(), depth + 1, src)) return false;
            }
            return true;
        }
        case Type::OBJECT: {
            if (depth >= kMaxJsonDepth) return false;
            simdjson::dom::object o = e.get_object().value_unsafe();
            out = Json::object();
            Json::object_t& members = out.get_ref<Json::object_t&>();
            for (simdjson::dom::key_value_pair member : o) {
                auto [at, fresh] = members.emplace(std::string(member.key), Json());
                if (!fresh || !fromSimdjson(member.value, at->second, depth + 1, src)) return false;
            }
            return true;
        }
        // Whole numbers as the library keeps them: unsigned when not negative.
        case Type::INT64: {
            std::int64_t v = e.get_int64().value_unsafe();
            if (v == 0 && src.hasWholeNegativeZero()) return false;  // "0" or "-0": the text decides
            if (v >= 0) out = static_cast<Json::number_unsigned_t>(v);
            else out = static_cast<Json::number_integer_t>(v);
            return true;
        }
        case Type::UINT64: out = static_cast<Json::number_unsigned_t>(e.get_uint64().value_unsafe()); return true;
        case Type::DOUBLE: {
            double v = e.get_double().value_unsafe();
            // A float -0.0 ("-0.0", "-0e0") is the library's too, unless it may stand for a whole "-0".
            if (v == 0.0 && std::signbit(v) && src.hasWholeNegativeZero()) return false;
            out = v;
            return true;
        }
        case Type::STRING: out = std::string(e.get_string().value_unsafe()); return true;
        case Type::BOOL: out = e.get_bool().value_unsafe(); return true;
        case Type::NULL_VALUE: out = nullptr; return true;
    }
    return false;
}

}  // namespace

bool parseJsonText(std::string_view text, Json& out, std::string& error) {
    bool usedLibrary = false;
    return parseJsonText(text, out, error, usedLibrary);
}

bool parseJsonText(std::string_view text, Json& out, std::string& error, bool& usedLibrary) {
    usedLibrary = false;
    // One parser per thread: content files are parsed on several at once.
    thread_local simdjson::dom::parser parser;
    // An empty file's text may have no storage at all (a null pointer), which neither parser may
    // be handed: it goes to the library's error, over a text that points somewhere.
    if (text.empty()) {
        usedLibrary = true;
        return parseJsonTextWithLibrary(std::string_view(""), out, error);
    }
    // The parser's buffers take some fourteen bytes per byte of text and stay with the thread:
    // after a large text they go, so that no thread (the main one runs the whole game) keeps
    // megabytes sized for the largest file it ever read.
    struct DropLargeBuffers {
        simdjson::dom::parser& parser;
        std::size_t size;
        ~DropLargeBuffers() {
            if (size > kKeptParserCapacity) parser = simdjson::dom::parser();
        }
    } drop{parser, text.size()};
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root) == simdjson::SUCCESS && fromSimdjson(root, out, 0, Source(text)))
        return true;
    usedLibrary = true;
    return parseJsonTextWithLibrary(text, out, error);
}

bool parseJsonTextWithLibrary(std::string_view text, Json& out, std::string& error) {
    if (text.data() == nullptr) text = std::string_view("");
    BoundedDomBuilder builder(out);
    if (Json::sax_parse(text, &builder)) return true;
    out = nullptr;
    if (builder.tooDeep()) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else if (builder.duplicate()) {
        error = "the key \"" + *builder.duplicate() + "\" is given twice in one object";
    } else if (builder.id() == kNumberOverflow) {
        // The position is where the number ends; name the column it starts at.
        std::size_t start = builder.position() - std::min(builder.position(), builder.token().size());
        error = "number out of range at " + lineAndColumn(text, start) + ": " + builder.token();
    } else {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> after the tag.
        const std::string& what = builder.what();
        std::size_t p = what.find("] ");
        error = what.empty() ? "not valid JSON" : p == std::string::npos ? what : what.substr(p + 2);
    }
    return false;
}

}  // namespace eng
