#include "game/world/gun_item_box.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/enemies/gun_props.h"
#include "game/player/biker.h"
#include "game/player/player.h"

void gun_item_box::candidates(int attempts, int timer, int convenience, int accuracy, std::vector<std::string>& out) {
    out.clear();
    if (attempts <= 3) out.emplace_back("gun_attempts");
    const std::pair<int, const char*> rest[] = {
        {timer, "gun_timer"}, {convenience, "gun_convenience"}, {accuracy, "gun_accuracy"}};
    for (const auto& [level, name] : rest)
        for (int i = level; i <= 4; ++i) out.emplace_back(name);  // 5 - level entries
}

void gun_item_box::onEnable() {
    player* PL = G::get(&G::PL);
    if (!G::AME || !PL || !PL->bikerS || !iBOX) return;
    // A hero without a gun counts with a gun that has none of these stats.
    const gun_props* gun = PL->bikerS->gunS.get();
    auto level = [gun](const char* stat) { return gun ? gun->get_actual_lvl(stat) : gun_props::actual_lvl(-1, stat); };
    // The box's texts are written in place (their room made with the box): a box on a car's roof
    // is set up mid-ride.
    candidates(level("attempts"), level("timer"), level("convenience"), level("accuracy"), list_);
    static const std::string no_glyph;
    const std::string& glyph = G::AME->SYM ? G::AME->SYM->gun : no_glyph;
    std::string& info = iBOX->infopart_string;
    if (list_.empty()) {
        iBOX->item_name.clear();
        info.assign("$<size=25>MAX</size>\n+");
        info += glyph;
        return;
    }
    iBOX->item_name = list_[static_cast<size_t>(eng::Random::range(0, static_cast<int>(list_.size())))];
    info.assign("$<size=25>");
    localization::append_text(iBOX->item_name, info);
    info += "</size>\n+";
    info += glyph;
}

ENG_KIND(gun_item_box)
