/*
 * Turns a class into a KindInfo entry during static initialization: ENG_KIND declares a static
 * bool whose initializer calls registerKind, which files the entry under the unqualified class
 * name and fills in its family, factory and callbacks. The callbacks take a Reflectable pointer
 * and, apart from the instance test, cast it back to the registered class unchecked, so a caller
 * must pass an instance of that class. Methods wraps member functions of differing signatures into
 * one callable shape and stores them in the same entry.
 */
#pragma once
// Registers a class as a kind, by its class name, in one line of its .cpp:
//
//   ENG_KIND(road_builder)
//
// The class lists its fields once (`template <class V> void fields(V& v)`) and may name the
// methods data-bound events can call:
//
//   template <class M> static void methods(M& m) { m("show_group", &nui::show_group); }
#include <string>
#include <type_traits>

#include "engine/content/FieldDumper.h"
#include "engine/content/FieldLoader.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Kind.h"

namespace eng {

template <class T>
class Methods {
public:
    explicit Methods(KindInfo& k) : kind_(k) {}

    template <class U> Methods& operator()(const char* name, void (U::*fn)()) {
        return add(name, EventArg::Type::None, [fn](Reflectable* r, const EventArg&) { (static_cast<T*>(r)->*fn)(); });
    }
    template <class U> Methods& operator()(const char* name, void (U::*fn)(const std::string&)) {
        // An argument of another type arrives as an empty string; a number or flag is not turned
        // into text.
        return add(name, EventArg::Type::String, [fn](Reflectable* r, const EventArg& a) { (static_cast<T*>(r)->*fn)(a.type == EventArg::Type::String ? a.text : std::string()); });
    }
    template <class U> Methods& operator()(const char* name, void (U::*fn)(std::string)) {
        return add(name, EventArg::Type::String, [fn](Reflectable* r, const EventArg& a) { (static_cast<T*>(r)->*fn)(a.type == EventArg::Type::String ? a.text : std::string()); });
    }
    template <class U> Methods& operator()(const char* name, void (U::*fn)(int)) {
        return add(name, EventArg::Type::Int, [fn](Reflectable* r, const EventArg& a) { (static_cast<T*>(r)->*fn)(static_cast<int>(a.number)); });
    }
    template <class U> Methods& operator()(const char* name, void (U::*fn)(float)) {
        return add(name, EventArg::Type::Float, [fn](Reflectable* r, const EventArg& a) { (static_cast<T*>(r)->*fn)(static_cast<float>(a.number)); });
    }
    template <class U> Methods& operator()(const char* name, void (U::*fn)(bool)) {
        // Either source can make it true, so a numeric argument of 1 counts as true even with the
        // flag unset.
        return add(name, EventArg::Type::Bool, [fn](Reflectable* r, const EventArg& a) { (static_cast<T*>(r)->*fn)(a.flag || a.number != 0.0); });
    }
    template <class U, class O> Methods& operator()(const char* name, void (U::*fn)(O*)) {
        static_assert(std::is_base_of_v<Object, O>, "object arguments must be scene objects or components");
        return add(name, EventArg::Type::Object, [fn](Reflectable* r, const EventArg& a) {
            // The argument may be the wanted object itself or, for a method taking a component,
            // the GameObject that carries it. When neither fits, the method is still called, with
            // null.
            Object* o = a.object.get();
            O* typed = dynamic_cast<O*>(o);
            if (!typed)
                if (auto* go = dynamic_cast<GameObject*>(o)) {
                    if constexpr (std::is_base_of_v<Component, O>) typed = go->getComponent<O>();
                }
            (static_cast<T*>(r)->*fn)(typed);
        });
    }

private:
    Methods& add(const char* name, EventArg::Type argType, std::function<void(Reflectable*, const EventArg&)> f) {
        // A name listed again replaces the earlier entry in place, so overloads cannot share a
        // name within a kind: the last one listed wins.
        for (auto& m : kind_.methods)
            if (m.name == name) { m.argType = static_cast<int>(argType); m.invoke = std::move(f); return *this; }
        kind_.methods.push_back({name, static_cast<int>(argType), std::move(f)});
        return *this;
    }
    KindInfo& kind_;
};

template <class T, class V>
concept FieldsFor = requires(T& t, V& v) { t.fields(v); };

std::string kindNameFromQualified(const char* qualified);

template <class T>
bool registerKind(const char* qualifiedName) {
    KindInfo& k = Kinds::add(kindNameFromQualified(qualifiedName));
    if constexpr (std::is_base_of_v<Component, T>) k.family = KindFamily::Component;
    else if constexpr (std::is_base_of_v<Asset, T>) k.family = KindFamily::Asset;
    else k.family = KindFamily::Record;
    // An abstract class, or one without a default constructor, gets no factory here; describeKinds
    // tests for that.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        k.create = []() -> Reflectable* { return new T(); };
    // The five field callbacks are set for every class; where T has no `fields` that accepts the
    // visitor, the callback exists but does nothing.
    k.load = [](Reflectable* r, FieldLoader& v) { if constexpr (FieldsFor<T, FieldLoader>) static_cast<T*>(r)->fields(v); };
    k.dump = [](Reflectable* r, FieldDumper& v) { if constexpr (FieldsFor<T, FieldDumper>) static_cast<T*>(r)->fields(v); };
    k.collect = [](Reflectable* r, FieldCollector& v) { if constexpr (FieldsFor<T, FieldCollector>) static_cast<T*>(r)->fields(v); };
    k.copy = [](Reflectable* r, FieldCopier& v) { if constexpr (FieldsFor<T, FieldCopier>) static_cast<T*>(r)->fields(v); };
    k.remap = [](Reflectable* r, FieldRemapper& v) { if constexpr (FieldsFor<T, FieldRemapper>) static_cast<T*>(r)->fields(v); };
    k.isInstance = [](const Reflectable* r) { return dynamic_cast<const T*>(r) != nullptr; };
    if constexpr (requires(Methods<T>& m) { T::methods(m); }) {
        Methods<T> m(k);
        T::methods(m);
    }
    // The entry's address is stored, so the registry must not move its entries when more kinds are
    // added.
    KindOf<T>::info = &k;
    return true;
}

}  // namespace eng

// The extra level lets __COUNTER__ expand before the paste; with ## applied directly, two
// registrations in one file would declare the same name.
#define ENG_KIND_CAT2(a, b) a##b
#define ENG_KIND_CAT(a, b) ENG_KIND_CAT2(a, b)
#define ENG_KIND(T) \
    [[maybe_unused]] static const bool ENG_KIND_CAT(eng_kind_registered_, __COUNTER__) = ::eng::registerKind<T>(#T);
