#include "game/story/player_achives_controller.h"

#include <charconv>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/game_event_reporters.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

namespace {

// Close calls and jumps count only while the ride's own screen shows.
bool in_game() {
    const nui* ui = G::get(&G::NUI);
    return ui && ui->cur_group == "game";
}

const s_event* current_event() {
    const event_controller* ec = G::get(&G::EVENT);
    return ec ? ec->current : nullptr;
}

// The hero's bike is ridden, not wrecked.
bool hero_bike_ridden() {
    const bike* b = player::ride_hero_bike();
    return b && b->bike_RB && b->bike_RB->isKinematic();
}

// A combo text as a reader of the log sees it: tags dropped, line breaks as spaces.
std::string plain(const std::string& rich) {
    std::string out;
    bool tag = false;
    for (char c : rich) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag) out += c == '\n' ? ' ' : c;
    }
    const size_t a = out.find_first_not_of(' '), b = out.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
}

// A line of the story log: when and what, for a reader of a scripted run.
void log_line(const char* what, std::string_view detail) {
    char at[32];
    std::snprintf(at, sizeof at, "stunt: at %.1f s ", static_cast<double>(eng::Time::time()));
    std::string line = at;
    line += what;
    line += detail;
    eng::Log::info(eng::LogTopic::Story, line);
}

}  // namespace

void player_achives_controller::update() {
    const float dt = eng::Time::deltaTime();
    close_call_check(dt);
    jump_check(dt);
}

void player_achives_controller::close_call_check(float dt) {
    if (close_call_culldown > 0) close_call_culldown -= dt;
    if (close_call_greater_culldown > 0) {
        close_call_greater_culldown -= dt;
        if (close_call_greater_culldown <= 0) close_call_greater = 0;
    }
    if (close_call <= 0) return;
    close_call -= dt;
    // Every frame of a near pass opens the window again, so a close call counts 0.2 s after the
    // pass; a window that runs out during the cool-down is lost.
    if (close_call > 0 || close_call_culldown > 0) return;
    close_call_greater_culldown = 2;
    close_call_culldown = 0.1f;
    if (!in_game()) return;
    ++close_call_greater;
    report("ch_close_call", -1);
    report("ch_close_call_x", close_call_greater);
    ++ride_close_calls;
    report(game_events::close_calls_prefix.data(), ride_close_calls);
    const s_event* ev = current_event();
    if (!ev || ev->hide_closecall_combo) return;
    text_ = "<size=25>";
    append_loc("pac_close_call");
    text_ += "</size>";
    if (close_call_greater >= 2) {
        text_ += "<size=35> X";
        append_int(close_call_greater);
        text_ += "</size>";
    }
    show_text();
}

void player_achives_controller::jump_check(float dt) {
    if (jump_greater_culldown <= 0) return;
    jump_greater_culldown -= dt;
    // A rider knocked off before the take-off is judged jumped nothing.
    if (jump_greater_culldown > 0 || !hero_bike_ridden()) return;
    if (in_game()) {
        ++jump_greater;
        report("ch_jump", -1);
        report("ch_jump_x", jump_greater);
        const s_event* ev = current_event();
        if (ev && !ev->hide_jump_combo && jump_greater > 1) {
            text_ = "<size=25>";
            append_loc("pac_jump");
            text_ += "</size><size=35> X";
            append_int(jump_greater);
            text_ += "</size>";
            show_text();
        }
    }
    jump_lander = 5;
}

void player_achives_controller::skull_hit() {
    ++ride_skulls;
    report(game_events::skulls_prefix.data(), ride_skulls);
}

void player_achives_controller::jump() {
    jump_greater_culldown = 0.1f;
    close_call = 0;
    close_call_culldown = 0.3f;
    close_call_greater = 0;
    close_call_greater_culldown = 0;
}

void player_achives_controller::jump_land() {
    if (jump_lander <= 0) return;
    if (--jump_lander == 0) jump_greater = 0;
}

void player_achives_controller::add_back_wheel() {
    const float old = back_wheel;
    const int n = eng::math::roundToInt(old);
    back_wheel += eng::Time::deltaTime();
    // The whole second n is reported in the frame that passes it. Old must lie strictly below n:
    // a frame that lands exactly on n has reported it, and the next one starts at n.
    if (n <= 0 || !(old < static_cast<float>(n) && back_wheel >= static_cast<float>(n))) return;
    report("ch_back_wheel_sec", n);
    const s_event* ev = current_event();
    if (!ev || ev->hide_backwheel_combo) return;
    if (n != 3 && n != 5 && n != 7 && n <= 8) return;
    text_ = "<size=25>\n";
    append_loc("pac_back_wheel");
    text_ += '\n';
    append_int(n);
    append_loc("pac_sec");
    text_ += "\n</size>";
    show_text();
}

void player_achives_controller::report(const char* name, int n) {
    // The sink takes a view: a numbered name is built in a buffer on the stack.
    char buf[48];
    size_t len = 0;
    while (name[len] && len < sizeof buf) {
        buf[len] = name[len];
        ++len;
    }
    if (n >= 0) len = static_cast<size_t>(std::to_chars(buf + len, buf + sizeof buf, n).ptr - buf);
    const std::string_view ev(buf, len);
    if (s_main::logs_story()) log_line("game event ", ev);
    if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(ev);
}

void player_achives_controller::show_text() {
    if (s_main::logs_story()) log_line("combo text ", "\"" + plain(text_) + "\"");
    if (nui_controller* ui = G::get(&G::NUIcontroller)) ui->add_info_part(text_, 1.75f, "green");
}

void player_achives_controller::append_loc(const char* ID) {
    if (const localization* loc = G::get(&G::LOC)) loc->append_string(ID, text_);
    else {
        text_ += '$';
        text_ += ID;
    }
}

void player_achives_controller::append_int(int n) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    text_.append(buf, r.ptr);
}

ENG_KIND(player_achives_controller)
