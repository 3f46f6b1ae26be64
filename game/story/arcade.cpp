#include "game/story/arcade.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/core/symbols.h"
#include "game/shop/coinprice.h"
#include "game/story/challenge.h"
#include "game/tasks/task.h"

int arcade::BESTARCADELVL() const {
    if (!OrvoPrefs::HasKey("arcade_best") || !G::AME) return 0;
    return eng::math::roundToInt(G::AME->decode(OrvoPrefs::GetFloat("arcade_best")));
}

void arcade::updateBESTARCADELVL() {
    if (!G::AME || BESTARCADELVL() >= CURLVL + 1) return;
    OrvoPrefs::SetFloat("arcade_best", G::AME->code(static_cast<float>(CURLVL + 1)));
}

std::string arcade::chg_name_str(int a) const {
    const challenge* CH = challenges[static_cast<size_t>(a)];
    std::string name = localization::text(CH->name);
    if (CH->add_lable.empty()) return name;
    return localization::text(CH->add_lable) + " " + name;
}

std::string arcade::chg_time_str(int index) const {
    const float n = challenges[static_cast<size_t>(index)]->need_count();
    // Under a minute in seconds; else minutes with two decimals (90 -> 1.5, 100 -> 1.67).
    if (n < 60) return number_text(n) + " " + localization::text("ch_se\xd1\x81");
    return number_text(eng::math::round(n / 0.6f) * 0.01f) + " " + localization::text("ch_min");
}

std::string arcade::chg_str(int a, bool mark_count) const {
    const challenge* CH = challenges[static_cast<size_t>(a)];
    const symbols* sym = G::get(&G::SYM);
    std::string s = (sym ? sym->challenge : std::string()) + " " + chg_name_str(a);
    s += mark_count ? "\n<color=#ffffff><size=25>" : " ";
    if (CH->TYPE == challenge::_challange_type::achive_time_x) {
        s += chg_time_str(a);
    } else {
        append_number(s, CH->cur_count);
        s += '/';
        append_number(s, CH->need_count());
    }
    if (mark_count) s += "</size></color>";
    return s;
}

ENG_KIND(arcade)
