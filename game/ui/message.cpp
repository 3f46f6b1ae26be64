#include "game/ui/message.h"

#include "engine/content/Registration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Log.h"
#include "game/ui/message_window.h"

void message::show() { show(current, false, "", nullptr, {}, ""); }
void message::show(const std::string& preset_name) { show(get_preset(preset_name), false, "", nullptr, {}, ""); }
void message::show(const std::string& preset_name, const std::string& defult_TXT) { show(get_preset(preset_name), false, defult_TXT, nullptr, {}, ""); }
void message::show(const std::string& preset_name, const std::string& defult_ICO, const std::string& defult_TXT) {
    show(get_preset(preset_name), false, defult_TXT, nullptr, {}, defult_ICO);
}
void message::show(const std::string& preset_name, bool immediately) { show(get_preset(preset_name), immediately, "", nullptr, {}, ""); }
void message::show(const std::string& preset_name, bool immediately, const std::string& defult_TXT) {
    show(get_preset(preset_name), immediately, defult_TXT, nullptr, {}, "");
}
void message::show(const std::string& preset_name, bool immediately, const std::string& defult_TXT, eng::Transform* follow, eng::Vec3 followOFF) {
    show(get_preset(preset_name), immediately, defult_TXT, follow, followOFF, "");
}
void message::show(message_window* m_window) { show(m_window, false, "", nullptr, {}, ""); }
void message::show(message_window* m_window, bool immediately) { show(m_window, immediately, "", nullptr, {}, ""); }
void message::show(message_window* m_window, bool immediately, const std::string& defult_TXT) { show(m_window, immediately, defult_TXT, nullptr, {}, ""); }
void message::show(message_window* m_window, bool immediately, const std::string& defult_TXT, eng::Transform* follow) {
    show(m_window, immediately, defult_TXT, follow, {}, "");
}
void message::show(message_window* m_window, bool immediately, const std::string& defult_TXT, eng::Transform* follow, eng::Vec3 followOFF) {
    show(m_window, immediately, defult_TXT, follow, followOFF, "");
}
void message::show(message_window* m_window, bool, const std::string& defult_TXT, eng::Transform* follow, eng::Vec3, const std::string&) {
    showen_timer = 0;
    if (!m_window) return;
    current = m_window;
    eng::Log::info("message: " + m_window->name + (defult_TXT.empty() ? "" : " (" + defult_TXT + ")") +
                   (follow ? " at " + follow->gameObject()->name : ""));
}

message_window* message::get_preset(const std::string& name) const {
    for (message_window* w : msg_presets)
        if (w && w->name == name) return w;
    return nullptr;
}
void message::set_pos_to_zero() { pos_to_zero = 2; }
void message::press_this() {}
void message::ManualStart() { cur_bubble = cur_font = cur_back = cur_btn = -1; }
void message::set_phase() {}
void message::control_follow() {}
void message::set_bubble_pos(eng::Vec2) {}
void message::set_arrow_point(eng::Vec2) {}
bool message::on_screen() const { return GO && GO->activeSelf() && pos_to_zero <= 0; }
void message::update() {}

ENG_KIND(message)
