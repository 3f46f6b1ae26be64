#pragma once
// Events bound in data: lists of {target, method, argument} that call methods a kind registers.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace eng {

struct EventArg {
    enum class Type { None, String, Int, Float, Bool, Object };
    Type type = Type::None;
    std::string text;
    double number = 0.0;
    bool flag = false;
    Ref<Object> object;

    static EventArg none() { return {}; }
    static EventArg ofString(std::string s) { EventArg a; a.type = Type::String; a.text = std::move(s); return a; }
    static EventArg ofInt(int v) { EventArg a; a.type = Type::Int; a.number = v; return a; }
    static EventArg ofFloat(float v) { EventArg a; a.type = Type::Float; a.number = v; return a; }
    static EventArg ofBool(bool v) { EventArg a; a.type = Type::Bool; a.flag = v; return a; }
    static EventArg ofObject(Object* o) { EventArg a; a.type = Type::Object; a.object = o; return a; }
};

struct EventCall {
    Ref<Object> target;  // a GameObject or a component
    std::string method;
    EventArg arg;
    // A data asset called instead of an object ({"target": {"asset": NAME}} in content), such as a
    // list of web links a button opens. Assets live as long as their content, so a plain pointer.
    Asset* asset = nullptr;
};

class Event {
public:
    std::vector<EventCall> calls;

    // Calls every bound method in order. Destroyed targets and unknown methods are skipped. The
    // calls bound when invoke starts are the ones made, whatever a callee does to this event.
    void invoke() const;
    bool empty() const { return calls.empty(); }
    void add(Object* target, std::string method, EventArg arg = {}) { calls.push_back({target, std::move(method), std::move(arg)}); }
};

}  // namespace eng
