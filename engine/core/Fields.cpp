#include "engine/core/Fields.h"

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// The collectors' lists, one per nesting depth; a deque keeps each list where it is as more
// depths are added.
thread_local std::deque<std::vector<void*>> collectorLists;
thread_local size_t collectorDepth = 0;

std::vector<void*>& borrowCollectorList() {
    if (collectorLists.size() <= collectorDepth) collectorLists.emplace_back();
    std::vector<void*>& list = collectorLists[collectorDepth++];
    list.clear();
    return list;
}
}  // namespace

FieldCollector::FieldCollector() : fields(borrowCollectorList()) {}
FieldCollector::~FieldCollector() { --collectorDepth; }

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
// The lists being called, one per nesting depth (an event's callee may invoke another event).
// Each holds a copy of the event's calls in its first entries, so a callee may rebind, empty or
// destroy the very event it is called from. Entries are copied over, never dropped, so their
// texts keep their room; a new depth's list starts with room for a usual event's calls and names,
// so even the first invoke of a long-named method in a ride allocates nothing.
thread_local std::deque<std::vector<EventCall>> invokeSnapshots;
thread_local size_t invokeDepth = 0;
constexpr size_t kUsualCalls = 8;
constexpr size_t kNameRoom = 48;

std::vector<EventCall>& snapshotAt(size_t depth) {
    while (invokeSnapshots.size() <= depth) {
        std::vector<EventCall>& list = invokeSnapshots.emplace_back(kUsualCalls);
        for (EventCall& c : list) {
            c.method.reserve(kNameRoom);
            c.arg.text.reserve(kNameRoom);
        }
    }
    return invokeSnapshots[depth];
}

struct InvokeDepth {
    InvokeDepth() { ++invokeDepth; }
    ~InvokeDepth() { --invokeDepth; }
};
}  // namespace

void Event::invoke() const {
    if (calls.empty()) return;
    std::vector<EventCall>& list = snapshotAt(invokeDepth);
    const size_t n = calls.size();
    if (list.size() < n) list.resize(n);
    std::copy(calls.begin(), calls.end(), list.begin());
    InvokeDepth nested;
    for (size_t i = 0; i < n; ++i) {
        const EventCall& call = list[i];
        Reflectable* target = call.asset ? call.asset : call.target.get();
        if (!target) continue;
        const KindInfo* k = target->kind();
        const MethodInfo* m = k ? k->findMethod(call.method) : nullptr;
        if (!m) continue;
        m->invoke(target, call.arg);
    }
}

}  // namespace eng
