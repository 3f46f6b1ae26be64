#include "engine/core/Fields.h"

#include <algorithm>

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

namespace {
void call_bound(const EventCall& call) {
    Object* target = call.target.get();
    if (!target) return;
    const KindInfo* k = target->kind();
    if (const MethodInfo* m = k ? k->findMethod(call.method) : nullptr) m->invoke(target, call.arg);
}
}  // namespace

void Event::invoke() const {
    // Copy: a call may rebind this very event. Most events have one call, copied without a list.
    if (calls.size() == 1) {
        const EventCall only = calls.front();
        call_bound(only);
        return;
    }
    std::vector<EventCall> list = calls;
    for (const EventCall& call : list) call_bound(call);
}

}  // namespace eng
