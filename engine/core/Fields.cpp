#include "engine/core/Fields.h"

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

Reflectable* cloneReflectable(const Reflectable* src) {
    if (!src) return nullptr;
    const KindInfo* k = src->kind();
    if (!k || !k->create) {
        Log::error("cannot copy a record without a registered kind");
        return nullptr;
    }
    Reflectable* dst = k->make();
    FieldCollector c;
    k->collect(const_cast<Reflectable*>(src), c);
    FieldCopier copier(c.fields);
    k->copy(dst, copier);
    if (auto* a = dynamic_cast<Asset*>(dst)) a->name = static_cast<const Asset*>(src)->name;
    return dst;
}

Object* CopyMap::find(const Object* original) const {
    if (!sorted_) {
        std::sort(pairs_.begin(), pairs_.end());
        sorted_ = true;
    }
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original, [](const auto& p, const Object* o) { return p.first < o; });
    return it != pairs_.end() && it->first == original ? it->second : nullptr;
}

void FieldRemapper::remapReflectable(Reflectable* r) {
    if (r && r->kind()) r->kind()->remap(r, *this);
}

void Event::invoke() const {
    if (calls.empty()) return;
    // A call may rebind this very event, so the calls run from a copy. The copies are kept, one
    // per nesting depth (a call may invoke another event), so an event invoked every frame
    // allocates nothing once its copy has grown. A deque keeps the outer copies where they are.
    static thread_local std::deque<std::vector<EventCall>> copies;
    static thread_local size_t depth = 0;
    if (copies.size() <= depth) copies.emplace_back();
    std::vector<EventCall>& list = copies[depth];
    list.assign(calls.begin(), calls.end());
    struct Nested {
        size_t& d;
        explicit Nested(size_t& depth) : d(depth) { ++d; }
        ~Nested() { --d; }
    } nested(depth);
    for (const EventCall& call : list) {
        Object* target = call.target.get();
        if (!target) continue;
        const KindInfo* k = target->kind();
        const MethodInfo* m = k ? k->findMethod(call.method) : nullptr;
        if (!m) continue;
        m->invoke(target, call.arg);
    }
}

}  // namespace eng
