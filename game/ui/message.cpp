#include "game/ui/message.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/ui/message_window.h"

void message::show(const std::string& name, bool /*immediately*/, const std::string& default_text,
                   eng::Transform* follow, eng::Vec3 /*offset*/) {
    if (name == last_name_ && follow == last_follow_.get()) return;
    last_name_ = name;
    last_follow_ = follow;
    eng::Log::info("message: " + name + (default_text.empty() ? "" : " (" + default_text + ")") +
                   (follow ? " at " + follow->gameObject()->name : ""));
}

ENG_KIND(message)
