/*
 * Writes the kind registry out as one string: kinds are sorted by family and then by name, each
 * group under its family's heading. A kind that can be created is instantiated once, so that a
 * field dumper records the defaults a new instance holds. The methods come last, from the list
 * that registration filled.
 */
#include "engine/content/KindList.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/content/FieldDumper.h"
#include "engine/core/Kind.h"

namespace eng {

namespace {

const char* familyName(KindFamily f) {
    switch (f) {
        case KindFamily::Component: return "component";
        case KindFamily::Asset: return "asset";
        case KindFamily::Record: return "record";
    }
    return "?";
}

// The number is an EventArg::Type stored as an int, so this table must keep that enum's order;
// index 0 is empty and prints as "name()".
const char* argumentName(int argType) {
    static const char* const names[] = {"", "text", "int", "float", "bool", "object"};
    return argType >= 0 && argType < 6 ? names[argType] : "?";
}

// Long defaults (curves, lists of records) are cut so that each field stays on one line.
std::string shortened(std::string text) {
    // A text of 80 characters becomes its first 69 plus three dots, 72 in all; one of exactly 72
    // stays whole.
    constexpr size_t limit = 72;
    if (text.size() > limit) {
        text.resize(limit - 3);
        text.append("...");
    }
    return text;
}

}  // namespace

std::string describeKinds() {
    std::vector<const KindInfo*> kinds = Kinds::all();
    std::sort(kinds.begin(), kinds.end(), [](const KindInfo* a, const KindInfo* b) {
        if (a->family != b->family) return a->family < b->family;
        return a->name < b->name;
    });
    std::string out;
    KindFamily family{};
    bool first = true;
    for (const KindInfo* k : kinds) {
        // Relies on the sort by family; `first` is needed because the initial value of `family`
        // may equal the first kind's.
        if (first || k->family != family) {
            out += std::string(first ? "" : "\n") + "== " + familyName(k->family) + "s\n";
            family = k->family;
            first = false;
        }
        out += k->name;
        if (!k->create) out += " (abstract)";
        out += "\n";
        // The fields as a default instance dumps them: name and default value, in list order.
        if (k->create && k->dump) {
            std::unique_ptr<Reflectable> probe(k->make());
            DumpJson fields = DumpJson::object();
            FieldDumper dumper(fields);
            k->dump(probe.get(), dumper);
            for (const auto& [field, value] : fields.items()) out += "  " + field + " = " + shortened(value.dump()) + "\n";
        }
        for (const MethodInfo& m : k->methods) out += "  " + m.name + "(" + argumentName(m.argType) + ")  [method]\n";
    }
    return out;
}

}  // namespace eng
