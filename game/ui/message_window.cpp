#include "game/ui/message_window.h"

#include "engine/content/Registration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/property.h"
#include "game/core/soundUnit.h"
#include "game/player/player.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/ui/message.h"
#include "game/ui/message_action.h"

namespace {

// Entry `index` of a sprite or font list, entry 0 for an index outside it; null for an empty
// list, which leaves what is set as it is.
const std::string* entry(const std::vector<std::string>& list, int index) {
    if (list.empty()) return nullptr;
    return &list[index >= 0 && index < static_cast<int>(list.size()) ? static_cast<size_t>(index) : 0];
}

// The text shown for an id: literal after a leading "$", otherwise its localised text. It is
// written into the text component's own string, so that a message during a ride allocates nothing
// once that string has room.
void write_shown_text(const std::string& id, std::string& out) {
    if (&id == &out) {
        if (!out.empty() && out[0] == '$') out.erase(0, 1);
        else out = localization::text(out);
        return;
    }
    out.clear();
    if (id.empty()) return;
    if (id[0] == '$') {
        out.append(id, 1);
        return;
    }
    localization::append_text(id, out);
}

// The interface canvas's size in the units the window is laid out in.
eng::Vec2 canvas_size() {
    const G* hub = G::AME;
    if (!hub) return {};
    if (const eng::RectTransform* c = hub->CANVAS.get()) {
        if (c->rect().width > 0 && c->rect().height > 0) return c->rect().size();
        if (!c->getComponent<eng::Canvas>()) return c->sizeDelta;  // not laid out yet
    }
    return hub->CANVASs ? hub->CANVASs->size() : eng::Vec2{};
}

}  // namespace

void message_window::show_this(message* M) { show_this(M, "", ""); }
void message_window::show_this(message* M, const std::string& defult_TXT) { show_this(M, "", defult_TXT); }

void message_window::show_this(message* M, const std::string& defult_ICO, const std::string& defult_TXT) {
    if (!M) return;

    // The bubble.
    M->set_bubble_pos(bubble_pos);
    if (eng::Image* im = M->bubble_IM.get()) {
        im->color = bubble_color;
        if (cur_bubble != M->cur_bubble)
            if (const std::string* sprite = entry(M->bubbles, cur_bubble)) {
                im->sprite = *sprite;
                M->cur_bubble = cur_bubble;
            }
    }
    if (M->bubble) M->bubble->sizeDelta = bubble_size;

    // The arrow.
    if (M->arrow) {
        M->arrow->gameObject()->setActive(show_arrow);
        if (show_arrow) {
            M->set_arrow_point(arrow_point);
            if (eng::Image* im = M->arrow_IM.get()) {
                im->color = bubble_color;
                if (arrow_curS >= 0 && arrow_curS < static_cast<int>(M->arrowS.size())) im->sprite = M->arrowS[static_cast<size_t>(arrow_curS)];
            }
        }
    }

    // The click area: it takes presses only when pressing does something.
    if (eng::Image* im = M->btn_IM.get()) {
        im->raycastTarget = !button_actions.empty();
        im->color = show_btn ? btn_color : eng::Color{0, 0, 0, 0};
    }
    if (eng::RectTransform* area = M->btn_RTR.get()) {
        switch (btn_rect_control) {
            case _btn_rect_control::copy_bubble_rect:
                message::put_local(area->transform(), {bubble_pos.x, bubble_pos.y, 0});
                area->sizeDelta = bubble_size + eng::Vec2{40, 40};
                break;
            case _btn_rect_control::whole_screen:
                message::put_local(area->transform(), {0, 0, 0});
                area->sizeDelta = canvas_size() + eng::Vec2{50, 50};
                break;
            case _btn_rect_control::free:
                message::put_local(area->transform(), {btn_pos.x, btn_pos.y, 0});
                area->sizeDelta = btn_size;
                break;
        }
    }

    // The next button shows after its delay.
    if (M->next_BTN_GO) M->next_BTN_GO->setActive(false);
    if (use_next_BTN) {
        if (M->next_BTN_RTR) message::put_local(M->next_BTN_RTR->transform(), {next_BTN_pos.x, next_BTN_pos.y, Zoffset});
        M->next_BTN_timer = next_BTN_timer;
    }

    // The back panel.
    if (show_back) {
        if (M->backGO) M->backGO->setActive(true);
        if (eng::RectTransform* back = M->backRTR.get()) {
            message::put_local(back->transform(), {back_pos.x, back_pos.y, Zoffset});
            back->sizeDelta = back_size;
        }
        if (eng::Image* im = M->backIM.get()) {
            im->color = back_color;
            if (const std::string* sprite = entry(M->backs, cur_back)) {
                im->sprite = *sprite;
                M->cur_back = cur_back;
            }
        }
    } else if (M->backGO) {
        M->backGO->setActive(false);
    }

    if (appearSound) {
        const player* PL = G::get(&G::PL);
        appearSound->play(PL ? PL->transform()->position() : eng::Vec3{});
    }

    // The text.
    if (eng::Text* txt = M->TXT.get()) {
        write_shown_text(defult_TXT.empty() ? TXT : defult_TXT, txt->text);
        txt->color = TXT_color;
    }
    if (TXT_font != M->cur_font)
        if (const std::string* font = entry(M->fonts, TXT_font)) {
            M->text_font_ = *font;
            M->cur_font = TXT_font;
        }
    if (eng::RectTransform* rt = M->TXT_RT.get()) {
        rt->setOffsetMin({TXT_space_left + 7, TXT_space_down + 7});
        rt->setOffsetMax({-7 - TXT_space_right, -7 - TXT_space_up});
    }

    // The icon: the one the caller gives (in its own colour), or the preset's.
    if (eng::Text* ico = M->ICO.get()) {
        const bool given = !defult_ICO.empty();
        const bool on = given || !ico_text.empty();
        ico->gameObject()->setActive(on);
        if (on) {
            ico->text = given ? defult_ICO : ico_text;
            message::put_local(ico->transform(), {ico_pos.x, ico_pos.y, 0});
            ico->fontSize = static_cast<float>(ico_size);
            if (!given) ico->color = ico_color;
        }
    }
}

ENG_KIND(message_window)
