#pragma once
// Field visitors that need no file format: copying one instance's fields onto another and
// remapping references after a tree copy. Each class lists its fields once:
//
//   template <class V> void fields(V& v) { Base::fields(v); v("speed", speed)("target", target); }
//
// and the same list serves loading, dumping, copying and remapping.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Kind.h"
#include "engine/core/Object.h"
#include "engine/core/UniquePtr.h"

namespace eng {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using type = T; };
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type { using type = T; };

class FieldCollector;
template <class T>
concept HasFields = requires(T& t, FieldCollector& v) { t.fields(v); };
template <class T>
concept AssetPointer = std::is_pointer_v<T> && std::is_base_of_v<Asset, std::remove_cv_t<std::remove_pointer_t<T>>>;

// Gathers the addresses of an instance's fields, in list order. Collectors nest (a record's
// copy collects the records it holds), so each borrows the thread's scratch list of its nesting
// depth: once those lists have grown, collecting allocates nothing. Only ever a local.
class FieldCollector {
public:
    FieldCollector();
    ~FieldCollector();
    FieldCollector(const FieldCollector&) = delete;
    FieldCollector& operator=(const FieldCollector&) = delete;
    std::vector<void*>& fields;
    template <class T> FieldCollector& operator()(const char*, T& f) {
        fields.push_back(&f);
        return *this;
    }
};

// Deep-copies a value: owned polymorphic records are cloned by kind, the rest assigned.
template <class T> void copyValue(T& dst, const T& src);

Reflectable* cloneReflectable(const Reflectable* src);

// Assigns each field from the matching field of a collected source (same class, same order).
class FieldCopier {
public:
    explicit FieldCopier(const std::vector<void*>& src) : src_(src) {}
    template <class T> FieldCopier& operator()(const char*, T& f) {
        if (i_ < src_.size()) copyValue(f, *static_cast<const T*>(src_[i_]));
        ++i_;
        return *this;
    }

private:
    const std::vector<void*>& src_;
    size_t i_ = 0;
};

// A record whose every member is in its field list and which owns no record may say so
// (`static constexpr bool copied_whole = true;`): it is then copied by plain assignment, in one
// pass, which for a long script of such records is several times quicker than field by field.
template <class T>
concept CopiedWhole = requires { requires T::copied_whole; };

// Whether a value must be copied piece by piece: owned records are cloned, records with a field
// list are copied field by field (they may own records themselves) unless they are copied whole.
template <class T> constexpr bool needsDeepCopy() {
    if constexpr (IsUniquePtr<T>::value) return true;
    else if constexpr (IsVector<T>::value) return needsDeepCopy<typename IsVector<T>::type>();
    else return HasFields<T> && !CopiedWhole<T>;
}

template <class T> void copyValue(T& dst, const T& src) {
    if constexpr (IsUniquePtr<T>::value) {
        using U = typename IsUniquePtr<T>::type;
        dst.reset(src ? static_cast<U*>(cloneReflectable(src.get())) : nullptr);
    } else if constexpr (IsVector<T>::value && needsDeepCopy<T>()) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) copyValue(dst[i], src[i]);
    } else if constexpr (HasFields<T> && !CopiedWhole<T>) {
        FieldCollector c;
        const_cast<T&>(src).fields(c);
        FieldCopier k(c.fields);
        dst.fields(k);
    } else {
        dst = src;
    }
}

// Originals and their copies in a copied tree, looked up by the original.
class CopyMap {
public:
    void add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); sorted_ = false; }
    Object* find(const Object* original) const;
    void reserve(size_t n) { pairs_.reserve(n); }

private:
    mutable std::vector<std::pair<const Object*, Object*>> pairs_;
    mutable bool sorted_ = true;
};

// Rewrites references that point into a copied tree so they point into the copy.
class FieldRemapper {
public:
    explicit FieldRemapper(const CopyMap& map) : map_(map) {}
    template <class T> FieldRemapper& operator()(const char*, T& f) {
        remap(f);
        return *this;
    }
    template <class T> void remap(T& f) {
        if constexpr (IsRef<T>::value) {
            using U = typename IsRef<T>::type;
            if (Object* o = f.get())
                if (Object* copy = map_.find(o)) f = static_cast<U*>(copy);
        } else if constexpr (IsVector<T>::value) {
            if constexpr (!std::is_arithmetic_v<typename IsVector<T>::type>)
                for (auto& e : f) remap(e);
        } else if constexpr (IsUniquePtr<T>::value) {
            if (f) remapReflectable(f.get());
        } else if constexpr (std::is_same_v<T, Event>) {
            for (auto& call : f.calls) {
                remap(call.target);
                remap(call.arg.object);
            }
        } else if constexpr (HasFields<T>) {
            f.fields(*this);
        }
    }
    void remapReflectable(Reflectable* r);

private:
    const CopyMap& map_;
};

}  // namespace eng
