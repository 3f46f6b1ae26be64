#include "game/ui/message.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/ui/message_action.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"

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
void message::show(message_window* m_window, bool, const std::string& defult_TXT, eng::Transform* follow, eng::Vec3 followOFF,
                   const std::string& defult_ICO) {
    showen_timer = 0;
    if (!m_window) return;
    // An important message on screen gives way only to another important one.
    if (GO && GO->activeSelf() && current && m_window != current && !m_window->important && current->important) return;

    // One log line when a message comes up or changes what it shows or follows, so a headless run
    // shows its messages without a line for every frame a caller repeats its show.
    const bool fresh = !GO || !GO->activeSelf() || current != m_window || followTR.get() != follow || text_logged_ != defult_TXT;
    if (fresh) {
        text_logged_ = defult_TXT;
        if (eng::Log::infoWanted())
            eng::Log::info("message: " + m_window->name + (defult_TXT.empty() ? "" : " (" + defult_TXT + ")") +
                           (follow ? " at " + follow->gameObject()->name : ""));
    }

    // The previous preset's steps end, even when its window was closed long ago.
    if (message_window* previous = current)
        for (auto& step : previous->message_actions)
            if (step.MA) step.MA->action_end(step);

    a_timer = 0;
    inspected_go = nullptr;
    current = m_window;
    show_phase = 0;
    // Off and on again: the switch-off clears the last follow and hides the back panel; the
    // window is laid out while off and returns into view two steps after it is on.
    if (GO) GO->setActive(false);
    current->show_this(this, defult_ICO, defult_TXT);
    set_phase();
    if (GO) GO->setActive(true);
    set_pos_to_zero();

    if (follow) {
        followTR = follow;
        followGO = follow->gameObject();
        followOFFSET = followOFF;
    } else {
        followTR = nullptr;
        followGO = nullptr;
        followOFFSET = {};
    }

    // A step that shows another preset hands the window over: the rest of this preset's steps
    // have been ended by that show and do not start.
    message_window* shown = current;
    for (size_t i = 0; i < shown->message_actions.size() && current == shown; ++i) {
        auto& step = shown->message_actions[i];
        if (step.MA) step.MA->action_start(step);
    }
}

message_window* message::get_preset(const std::string& name) const {
    for (message_window* w : msg_presets)
        if (w && w->name == name) return w;
    return nullptr;
}

void message::put_local(eng::Transform* t, eng::Vec3 local) {
    if (!t) return;
    // The canvas lays rectangles out from their anchored positions and would move it back.
    if (auto* rt = t->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt(local);
    else t->setLocalPosition(local);
}

void message::set_pos_to_zero() {
    put_local(TR.get(), {0, 5000, 0});
    pos_to_zero = 2;
}

void message::press_this() {
    message_window* pressed = current;
    if (!pressed) return;
    if (pressed->use_next_BTN && next_BTN_timer > 0) return;  // the next button is not shown yet
    for (auto& step : pressed->button_actions)
        if (step.MA) step.MA->button_action(step);
}

void message::ManualStart() {
    cur_bubble = cur_font = cur_back = cur_btn = -1;
    // The longest message text is about 150 bytes (a tip in Russian); the caller's texts are
    // identifiers or short lines.
    constexpr size_t kTextRoom = 256;
    constexpr size_t kCallerTextRoom = 64;
    if (TXT) TXT->text.reserve(kTextRoom);
    text_logged_.reserve(kCallerTextRoom);
}

void message::set_phase() {
    if (!current || !bubble) return;
    float s = 1;
    switch (current->show_mode) {
        case message_window::_show_mode::pulse: s = 1 + 0.05f * std::sin(10 * eng::Time::unscaledTime()); break;
        case message_window::_show_mode::standart: s = sm_standart(show_phase); break;
        case message_window::_show_mode::boss_msg: s = sm_boss_msg(show_phase); break;
        case message_window::_show_mode::immediately: return;  // keeps the scale it had
    }
    bubble->transform()->setLocalScale({s, s, 1});
}

void message::control_follow() {
    if (!followTR || !current) return;
    eng::Transform* target = followTR.get();

    // The canvas point of the target; a HUD warning marker is already on the canvas.
    eng::Vec2 p;
    bool marker = false;
    if (nui_game* hud = G::get(&G::NUIgame))
        for (const auto& tr : hud->allert_markers_tr)
            if (tr.get() == target) {
                p = target->localPosition().xy();
                marker = true;
                break;
            }
    if (!marker && G::AME) p = G::AME->WP2SP(target->position() + followOFFSET);

    set_bubble_pos((p + eng::Vec2{0, 120} + current->bubble_pos) * 0.5f);
    set_arrow_point(p + eng::Vec2{0, 30});

    // A target behind the camera cannot be pointed at: the window waits out of view until the
    // target is ahead again (the road runs the other way in a reverse ride).
    if (!current->ignor_follow_backpos) {
        const cam* rig = G::get(&G::camS);
        if (rig && rig->camt) {
            const float tx = target->position().x;
            const float cx = rig->camt->position().x;
            const player* PL = G::get(&G::PL);
            const bool reverse = PL && PL->reverse_ride_mode;
            const bool in_view = pos_to_zero <= 0;
            const bool behind = in_view ? (reverse ? cx < tx - 1 : cx > tx + 1) : (reverse ? tx > cx : tx < cx);
            if (behind) set_pos_to_zero();
        }
    }

    if (followGO && !followGO->activeInHierarchy() && GO) GO->setActive(false);
}

void message::set_bubble_pos(eng::Vec2 POS) {
    if (!bubble) return;
    put_local(bubble->transform(), {POS.x, POS.y, current ? current->Zoffset : 0});
}

void message::set_arrow_point(eng::Vec2 POS) {
    if (!arrow) return;
    eng::Vec3 b;
    eng::Vec2 size;
    if (bubble) {
        b = bubble->transform()->localPosition();
        size = bubble->sizeDelta;
    }
    // The arrow starts inside the bubble, 20 units in from its edges, and reaches the point.
    const eng::Vec2 at{eng::math::clamp(POS.x, b.x - size.x / 2 + 20, b.x + size.x / 2 - 20),
                       eng::math::clamp(POS.y, b.y - size.y / 2 + 20, b.y + size.y / 2 - 20)};
    put_local(arrow->transform(), {at.x, at.y, current ? current->Zoffset : 0});
    const eng::Vec2 d = at - POS;
    arrow->transform()->setLocalEulerAngles({0, 0, std::atan2(d.x, -d.y) * eng::RAD2DEG});
    arrow->sizeDelta = {65, d.length()};
}

bool message::on_screen() const { return GO && GO->activeSelf() && pos_to_zero <= 0; }

void message::window_switched_off() {
    followTR = nullptr;
    followGO = nullptr;
    if (backGO) backGO->setActive(false);
}

void message::update() {
    if (!GO || !GO->activeInHierarchy()) return;
    const float real_dt = eng::Time::unscaledDeltaTime();

    if (showen_timer < 10) showen_timer += real_dt;

    if (current && show_phase < 1) {
        switch (current->show_mode) {
            case message_window::_show_mode::immediately: show_phase = 1; break;
            case message_window::_show_mode::standart: show_phase = eng::math::clamp01(show_phase + 5 * real_dt); break;
            case message_window::_show_mode::boss_msg: show_phase = eng::math::clamp01(show_phase + 0.25f * eng::Time::deltaTime()); break;
            case message_window::_show_mode::pulse: break;
        }
        set_phase();
    }

    control_follow();

    if (message_window* shown = current) {
        const nui* ui = G::get(&G::NUI);
        static const std::string no_group;
        const std::string& group = ui ? ui->cur_group : no_group;
        // Outside its screen groups the window stays out of view, and so does its back panel.
        if (!shown->only_mask.empty() && std::find(shown->only_mask.begin(), shown->only_mask.end(), group) == shown->only_mask.end()) {
            set_pos_to_zero();
            if (backIM) backIM->setEnabled(false);
        }
        // A step may show another preset: that one's steps run from its next frame.
        for (size_t i = 0; i < shown->message_actions.size() && current == shown; ++i) {
            auto& step = shown->message_actions[i];
            if (step.MA && step.MA->runs_in(group)) step.MA->action_update(step);
        }
    }

    if (pos_to_zero > 0) {
        if (--pos_to_zero == 0) {
            put_local(TR.get(), {0, 0, 0});
            if (backIM) backIM->setEnabled(true);
        }
    } else if (current && current->use_next_BTN && next_BTN_timer > 0) {
        next_BTN_timer -= real_dt;
        if (next_BTN_timer <= 0 && next_BTN_GO) next_BTN_GO->setActive(true);
    }
}

ENG_KIND(message)
