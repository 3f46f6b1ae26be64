#include "game/enemies/gun_props.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/symbols.h"
#include "game/enemies/aim_point.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

namespace {
// Halves go to the even neighbour, as everywhere the game rounds a level.
int rounded(float f) { return static_cast<int>(std::nearbyint(f)); }

constexpr const char* kGreen = "<color=#3DAC90FF>";
constexpr const char* kGold = "<color=#EEC43CFF>";
constexpr const char* kLevelGlyph = "\xce\x89";  // U+0389

// The hero rider's upgrade "gun_" + stat, or null.
property* hero_upgrade(const std::string& stat) {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    return hero && hero->PROPS ? hero->PROPS->GET_ID("gun_" + stat) : nullptr;
}

// The trip's bonus of a perk (0 without the progress state or the perk).
float perk_greater(const std::string& perk) {
    game_state* gs = G::get(&G::GSTATE);
    return gs ? gs->get_player_perks(perk).perk_greater : 0.0f;
}

bool in_shop() {
    const nui* ui = G::get(&G::NUI);
    return ui && ui->cur_group == "shop";
}
}  // namespace

int gun_props::get_prop(const std::string& name) const {
    for (const _prop& p : prop)
        if (p.name == name) return p.count;
    return -1;
}

int gun_props::actual_lvl(int own, const std::string& stat) {
    int a = own;
    property* upgrade = hero_upgrade(stat);
    if (upgrade) a += rounded(upgrade->count);
    if (stat == "power") a += rounded(perk_greater("damage"));
    if (stat != "bullets") return a;
    a += rounded(perk_greater("bullet"));
    if (a < 10) return a;
    // Take the excess back from the upgrades, so that the total is 9 again.
    if (upgrade) properties::SET_COUNT(upgrade, upgrade->count + static_cast<float>(9 - a));
    return 9;
}

float gun_props::bare_power() const {
    // A gun without a power stat does no damage of its own (its -1 would heal the target).
    return static_cast<float>(std::max(0, get_prop("power"))) * 0.5f;
}

float gun_props::get_power() const { return bare_power() + perk_greater("damage") * 0.5f; }

std::string gun_props::print_power(bool shop) const {
    const float p = get_power();
    std::string row = nui_controller::print_life(p);
    if (shop && p != bare_power()) return kGold + row + "</color>";
    return row;
}

bool gun_props::check_skip() {
    if (!cur_aimpoint || skip_print_bullets <= 0) return false;
    --skip_print_bullets;
    return true;
}

std::string gun_props::print_bullets(const aim_point* is_aimpoint) {
    std::string row;
    print_bullets(is_aimpoint, row);
    return row;
}

void gun_props::print_bullets(const aim_point* is_aimpoint, std::string& row) {
    get_actual_lvl("bullets");  // only for its cap on the upgrades
    skip_print_bullets = 0;
    cur_aimpoint = is_aimpoint;
    if (is_aimpoint) skip_print_bullets = is_aimpoint->max_bullets_count - is_aimpoint->bullets_count;

    const bool shop = in_shop();
    const symbols* sym = G::get(&G::SYM);
    static const std::string no_glyph;
    const std::string& bullet = sym ? sym->bs_single_bullet : no_glyph;
    row.clear();
    if (!shop) row += kGreen;
    const int base = rounded(static_cast<float>(get_prop("bullets")) + perk_greater("bullet"));
    for (int k = 0; k < base; ++k)
        if (!check_skip()) row += bullet;

    const property* upgrade = hero_upgrade("bullets");
    const int extra = upgrade ? rounded(upgrade->count) : 0;
    if (!shop) {
        row += "</color>";
        if (!is_aimpoint) row += kGold;
    }
    for (int k = 0; k < extra; ++k) row += bullet;
    if (!shop && !is_aimpoint) row += "</color>";

    if (row.empty() || (is_aimpoint && is_aimpoint->bullets_count <= 0)) {
        row = kGreen;
        row += "-</color>";
    }
}

std::string gun_props::level_glyphs(const std::string& stat, const std::string& color) const {
    std::string out;
    const bool tinted = !color.empty();
    if (tinted) out += "<color=#" + color + ">";
    for (int k = get_prop(stat) + 1; k > 0; --k) out += kLevelGlyph;
    if (tinted) out += "</color>";
    // The hero's upgrades follow in the text's own colour: there is no colour of their own to
    // tint them with.
    const property* upgrade = hero_upgrade(stat);
    for (int k = upgrade ? rounded(upgrade->count) : 0; k > 0; --k) out += kLevelGlyph;
    return out;
}

std::string gun_props::get_shop_string(const std::string& stat) const {
    return localization::text("gun_" + stat) + "\n" + level_glyphs(stat, "");
}

std::string gun_props::get_shop_string(const std::string& stat, const std::string& color) const {
    return level_glyphs(stat, color);
}

ENG_KIND(gun_props)
