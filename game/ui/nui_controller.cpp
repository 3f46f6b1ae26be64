/*
 * Turns game events into floating texts and screen changes, looking up the other objects through G
 * at each call because they may be absent. Info texts share one ring of slots: take_slot moves on
 * by one, the slot is filled, and switch_on starts it, so a full ring reuses its oldest slot. The
 * coin text is a ring slot also remembered in cur_coin_infopart, and later coins add to it while
 * that reference is set. Fader transitions hand their group switch to fade as a callback, so code
 * after the call runs before the screen has changed.
 */
#include "game/ui/nui_controller.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/symbols.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/coinprice.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/story/event_controller.h"
#include "game/story/special_place_slider.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_control_manual.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_infopart.h"
#include "game/ui/nui_part.h"
#include "game/world/theme_controller.h"

namespace {

// The glyph of the property bars (a filled or an empty segment, by its colour).
constexpr const char* kBarGlyph = "Ή";

void show_group(const std::string& name) {
    if (nui* ui = G::get(&G::NUI)) ui->show_group(name);
}

void set_light() {
    if (theme_controller* T = G::get(&G::THEME)) T->set_light();
}

void close_message() {
    if (message* M = G::get(&G::MESSAGE))
        if (M->GO) M->GO->setActive(false);
}

// A count that rounds to 0 or less gives an empty string. The glyph is a string because it takes
// more than one byte in UTF-8, so it cannot be repeated as a single char.
std::string repeat_glyph(const char* glyph, float points) {
    std::string out;
    for (int i = eng::math::roundToInt(points); i > 0; --i) out += glyph;
    return out;
}

}  // namespace

// ---- Info texts ----------------------------------------------------------------------------------

void nui_controller::add_info_part(const std::string& ST) { add_info_part(ST, standart_info_part_V3, 1, "null"); }
void nui_controller::add_info_part(const std::string& ST, eng::Vec3 pos) { add_info_part(ST, pos, 1, "null"); }
void nui_controller::add_info_part(const std::string& ST, const std::string& shadow) { add_info_part(ST, standart_info_part_V3, 1, shadow); }
void nui_controller::add_info_part(const std::string& ST, eng::Vec3 pos, const std::string& shadow) { add_info_part(ST, pos, 1, shadow); }
void nui_controller::add_info_part(const std::string& ST, float timer) { add_info_part(ST, standart_info_part_V3, timer, "null"); }
void nui_controller::add_info_part(const std::string& ST, eng::Vec3 pos, float timer) { add_info_part(ST, pos, timer, "null"); }
void nui_controller::add_info_part(const std::string& ST, float timer, const std::string& shadow) { add_info_part(ST, standart_info_part_V3, timer, shadow); }

void nui_controller::add_info_part(const std::string& ST, eng::Vec3 pos, float timer, const std::string& shadow) {
    nui_infopart* P = take_slot();
    if (!P) return;
    // A normal text over the coin text's slot ends the coin count there.
    if (cur_coin_infopart.get() == P) cur_coin_infopart = nullptr;
    P->set_local_position(pos);
    if (P->TXT) {
        // Any other word keeps the colour the slot had.
        if (shadow == "null" || shadow.empty()) P->TXT->color = eng::Color::white();
        else if (shadow == "red") P->TXT->color = info_red;
        else if (shadow == "green") P->TXT->color = info_green;
        else if (shadow == "yellow") P->TXT->color = info_yellow;
        else if (shadow == "blue") P->TXT->color = info_blue;
        else if (shadow == "white") P->TXT->color = info_white;
        P->TXT->text = ST;
    }
    switch_on(P);
    // Written last, so a value the slot may set for itself while being switched on cannot replace
    // the caller's time.
    P->timer = timer;
}

void nui_controller::prepare_info_parts() {
    // In bytes: the coin text for 250 takes 20 for its tags, plus sign and digits, which leaves 44
    // for the coin glyph.
    constexpr size_t kInfoTextRoom = 64;
    for (const auto& part : info_parts) {
        if (!part) continue;
        if (part->TXT) part->TXT->text.reserve(kInfoTextRoom);
        if (nui_part* anim = part->getComponent<nui_part>()) anim->make_room();
    }
}

void nui_controller::add_coin_infopart(int count) {
    // While this reference is set the ring does not move. A pick-up of 8 followed by 5 shows 13 in
    // the same slot, and the font grows from 35 to 45.
    if (nui_infopart* live = cur_coin_infopart.get()) {
        // Coins in quick succession add up in one text that keeps its place and flight.
        cur_coin_infopart_count += count;
        // Each pick-up starts the two seconds again, so a steady stream of coins keeps one text
        // alive.
        live->timer = 2;
        if (live->TXT) write_coin_text(live->TXT->text);
        return;
    }
    nui_infopart* P = take_slot();
    if (!P) return;
    // The sum must be in place before write_coin_text runs, which reads both the number and the
    // font size from it. The old sum is replaced here, as its text has ended.
    cur_coin_infopart_count = count;
    cur_coin_infopart = P;
    P->set_local_position(standart_info_part_V3);
    if (P->TXT) {
        P->TXT->color = info_yellow;
        write_coin_text(P->TXT->text);
    }
    switch_on(P);
    P->timer = 2;
}

int nui_controller::cur_coin_infopart_font_size() const {
    const int n = cur_coin_infopart_count;
    // Tested from the highest sum down, so the first match decides: 99 misses 100 and gets 55.
    if (n >= 250) return 75;
    if (n >= 100) return 65;
    if (n >= 20) return 55;
    if (n >= 10) return 45;
    return 35;
}

void nui_controller::write_coin_text(std::string& out) const {
    // Written in place: the text's buffer is reused, so a coin pick-up allocates nothing.
    const symbols* S = G::AME ? G::AME->SYM : nullptr;
    // Sixteen characters hold any 32-bit int, which needs at most 11 with its sign. std::to_chars
    // writes no closing zero, so the append relies on the end pointer it returns.
    char digits[16];
    out.clear();
    out += "<size=";
    out.append(digits, std::to_chars(digits, digits + sizeof digits, cur_coin_infopart_font_size()).ptr);
    out += ">+";
    if (S) out += S->coin;
    out.append(digits, std::to_chars(digits, digits + sizeof digits, cur_coin_infopart_count).ptr);
    out += "</size>";
}

// With three slots the index goes 0, 1, 2 and back to 0, and an index out of range also starts
// again at 0. The index moves on even when the slot's reference is empty, so callers must test the
// result, and their next call tries the following slot.
nui_infopart* nui_controller::take_slot() {
    const int n = static_cast<int>(info_parts.size());
    if (n == 0) return nullptr;
    int next = cur_info_part + 1;
    if (next >= n || next < 0) next = 0;
    cur_info_part = next;
    return info_parts[static_cast<size_t>(next)].get();
}

void nui_controller::switch_on(nui_infopart* P) {
    if (!P->GO) return;
    // Must be read before the switch-on, after which it could no longer tell a reused slot from a
    // fresh one.
    const bool flying = P->GO->activeSelf();
    P->GO->setActive(true);
    // Switching on an object that is on does nothing, so a reused slot restarts its speed here.
    if (flying) P->reset_speed();
}

// ---- Glyph texts ---------------------------------------------------------------------------------

std::string nui_controller::print_life(float count) {
    if (count <= 0) return "Φ";
    // Exact comparison works because halves have exact float values; 2.25 matches none of the
    // cases.
    if (count == 0.5f) return "Ι";
    if (count == 1) return "Ψ";
    if (count == 1.5f) return "ΨΙ";
    if (count == 2) return "ΨΨ";
    if (count == 2.5f) return "ΨΨΙ";
    if (count == 3) return "ΨΨΨ";
    if (count == 3.5f) return "ΨΨΨΙ";
    if (count == 4) return "ΨΨΨΨ";
    if (count == 4.5f) return "ΨΨΨΨΙ";
    if (count == 5) return "ΨΨΨΨΨ";
    return "???";
}

// A property with count 3 and max_count 5 gives three glyphs in the first colour and two in the
// second. A count above the maximum makes the second number negative, which adds no glyphs.
std::string nui_controller::draw_bike_prop_value(const std::string& STR, const property* PROP) {
    if (!PROP) return STR;
    return STR + "<color=#E772CFFF>" + repeat_glyph(kBarGlyph, PROP->count) + "</color><color=#D250B864>" +
           repeat_glyph(kBarGlyph, PROP->max_count - PROP->count) + "</color>";
}

std::string nui_controller::draw_bike_prop_value(const std::string& STR, const property* PROP, const std::string& color6) {
    if (!PROP) return STR;
    // color6 is six hex digits without the hash sign; the alpha added here is FF, opaque, for the
    // filled part and 40, about a quarter, for the empty one.
    return STR + "<color=#" + color6 + "FF>" + repeat_glyph(kBarGlyph, PROP->count) + "</color><color=#" + color6 + "40>" +
           repeat_glyph(kBarGlyph, PROP->max_count - PROP->count) + "</color>";
}

int nui_controller::get_bike_lvl() {
    nui_shop* shop = G::get(&G::SHOP);
    return get_bike_lvl(shop ? shop->shop_bike.get() : nullptr);
}

int nui_controller::get_bike_lvl(eng::GameObject* bike) {
    // A missing bike, properties component or speed entry gives 0, the same answer as a bike whose
    // speed is 0.
    const properties* props = bike ? bike->getComponent<properties>() : nullptr;
    const property* speed = props ? props->GET_ID("speed") : nullptr;
    return speed ? eng::math::roundToInt(speed->count) : 0;
}

// ---- Transitions ---------------------------------------------------------------------------------

void nui_controller::fade(std::function<void()> action) {
    // Without a player or its fader the action is dropped, not run at once, so callers cannot
    // count on it having an effect.
    player* pl = G::get(&G::PL);
    if (_fader* F = pl ? pl->FADER.get() : nullptr) F->show(std::move(action));
}

void nui_controller::press_exit_shop() {
    nui* ui = G::get(&G::NUI);
    // Only a last_group of "main_menu" leads back to the menu; any other value returns to the
    // ride, and only that path sets shop2place.
    if (ui && ui->last_group == "main_menu") {
        fade([] {
            show_group("main_menu");
            set_light();
        });
        return;
    }
    fade([] {
        show_group("game");
        set_light();
    });
    // Set at once: the place's reset, which may come before the fade ends, reads it.
    if (nui_game* hud = G::get(&G::NUIgame)) hud->shop2place = true;
}

void nui_controller::press_mmenu2shop() {
    fade([] { show_group("shop"); });
}

void nui_controller::fader2group(const std::string& new_group) {
    // The name is captured by value: the action can run after this call has returned, when the
    // caller's string may be gone.
    fade([new_group] { show_group(new_group); });
}

void nui_controller::exit_from_place() {
    // Set now and not inside the action, so it already holds while the screen is still darkening.
    if (player* pl = G::get(&G::PL)) pl->ignore_bikes_to_owners = true;
    fade([] { show_group("end_turn_back"); });
}

void nui_controller::start_shop_btn() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* B = hero ? hero->BIKE.get() : nullptr;
    // The shop is open only on the hero's own bike, riding alone.
    const bool open = B && B->OWNER.get() == hero && !B->BACKBIKER;
    // With no hero or no bike B is null, so the button is locked then too. The glyph below follows
    // the same flag.
    if (btn_shop_bt) btn_shop_bt->setInteractable(open);
    const symbols* S = G::AME ? G::AME->SYM : nullptr;
    if (btn_shop_txt && S) btn_shop_txt->text = open ? S->bike : S->locked;
}

void nui_controller::game_to_main_menu() {
    // Comes before the event is started, so the flag already holds whenever that start reads it.
    if (special_place_slider* slider = G::get(&G::SPSLIDER)) slider->skip_roadtrips_autostart = true;
    close_message();
    if (event_controller* EV = G::get(&G::EVENT)) EV->start_event_fader_place(false);
}

// The argument is ignored, so both overloads act alike; because there are two, the method table
// needs a cast to name the one without arguments.
void nui_controller::game_to_main_menu(bool) { game_to_main_menu(); }

// Switches at once, without the fader.
void nui_controller::arcade_to_fail_screen() {
    close_message();
    show_group("fail_roadtrip");
}

// ---- Add-coins navigation ------------------------------------------------------------------------

void nui_controller::press_add_coins_btn() { press_add_coins_btn_CP_VAL(nullptr, 0); }
void nui_controller::press_add_coins_btn_VAL(int VAL) { press_add_coins_btn_CP_VAL(nullptr, VAL); }
void nui_controller::press_add_coins_btn_CP(coinprice* CP) { press_add_coins_btn_CP_VAL(CP, 0); }

// VAL goes first, and the price in CP stands in only for a VAL of 0 or less: VAL 0 with a price of
// 300 looks for a pack that covers 300. With neither, each press moves on to another pack. From a
// special place both are ignored and the pack is drawn at random.
void nui_controller::press_add_coins_btn_CP_VAL(coinprice* CP, int VAL) {
    const int a = CP ? CP->value : 0;
    nui* ui = G::get(&G::NUI);
    nui_shop* shop = G::get(&G::SHOP);
    if (ui && ui->cur_group == "special_place") {
        // From a place: into the shop's perk sub-shop at one of the packs past the first.
        fade([] {
            // Runs later, under the fader, so the shop is looked up afresh. The order matters: the
            // shop's group first, then the sub-shop, then the pack inside it.
            show_group("shop");
            nui_shop* s = G::get(&G::SHOP);
            if (!s) return;
            s->start_subshop("subshop_perks");
            const nui_subshop_item_inspector* I = s->SUBSHOP_ITEM_INSPECTOR.get();
            const int n = I ? static_cast<int>(I->IPSs.size()) : 0;
            if (n == 0) return;
            // Indexing this way relies on a range without its upper end: four packs give 1 to 3. A
            // single pack would leave that range empty, so it is taken directly.
            s->show_item_perk_shop(I->IPSs[static_cast<size_t>(n == 1 ? 0 : eng::Random::range(1, n))]);
        });
        return;
    }
    // Inside the shop no fade is needed; the perk sub-shop is opened only if another one is
    // showing, before a pack is picked.
    if (ui && shop && ui->cur_group == "shop" && shop->cur_subshop_name() != "subshop_perks") shop->start_subshop("subshop_perks");
    if (VAL <= 0) VAL = a;
    const nui_subshop_item_inspector* I = shop ? shop->SUBSHOP_ITEM_INSPECTOR.get() : nullptr;
    if (!I) return;
    const int n = static_cast<int>(I->IPSs.size());
    if (VAL != 0) {
        // The first pack past the first that covers the missing coins.
        const int i = I->covering_pack(static_cast<float>(VAL));
        // No pack covers the amount, so none is opened, though the sub-shop may already have
        // changed above.
        if (i < 0) return;
        item_perk_shop* pack = I->IPSs[static_cast<size_t>(i)];
        eng::Log::info("add coins: " + pack->name);
        shop->show_item_perk_shop(pack);
        return;
    }
    // Also protects the remainder below from a division by zero.
    if (n == 0) return;
    // No amount asked: on to the next pack, or to any one when the shown pack is not listed.
    const int cur = I->cur_index();
    // With three packs, index 1 leads to 2 and index 2 wraps round to 0.
    const int next = cur < 0 ? eng::Random::range(0, n) : (cur + 1) % n;
    shop->show_item_perk_shop(I->IPSs[static_cast<size_t>(next)]);
}

// ---- Back from the background ----------------------------------------------------------------------

void nui_controller::onApplicationPause(bool paused) {
    if (paused) return;
    nui* ui = G::get(&G::NUI);
    const nui_game* hud = G::get(&G::NUIgame);
    // The test for an empty list is also needed for front() below, which is undefined on an empty
    // vector.
    if (!ui || ui->cur_group != "game" || !hud || hud->holdable_btns.empty()) return;
    // A script that holds the player (a tutorial) keeps the ride as it is.
    const eng::Button* first = hud->holdable_btns.front().get();
    // The first holdable button stands for them all: when it is not interactable, no pause screen
    // comes up.
    if (first && first->interactable) ui->show_group("pause");
}

ENG_KIND(nui_controller)
