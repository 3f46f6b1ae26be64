#include "game/shop/nui_subshop_item_inspector.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/save_load.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/services/FlurryStart.h"
#include "game/services/ad_pur_holder.h"
#include "game/shop/coinprice.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/item_type.h"
#include "game/shop/nui_shop.h"
#include "game/shop/roulette/perks_roulette.h"
#include "game/shop/ui/nui_shop_perk_btn.h"
#include "game/core/localization.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

namespace {

constexpr const char* ad_glyph = "\xCE\x9E";    // the advertisement glyph of the icon font
constexpr const char* coin_glyph = "\xCE\x98";  // the coin glyph
constexpr const char* ad_line_colour = "E14146";
constexpr const char* count_line_colour = "FBC20B";
// Raised over another screen, the panel stands this far left of its place in the shop.
constexpr float overlay_shift = 200;

std::string type_glyph(const item_perk_shop* pack) { return pack && pack->TYPE ? pack->TYPE->ICO : std::string(); }

// "+<glyph><count>" in a colour, closed by a line break.
std::string count_line(const char* colour, const item_perk_shop* pack, int count) {
    return std::string("<color=#") + colour + ">+" + type_glyph(pack) + std::to_string(count) + "</color>\n";
}

void set_text(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}

void set_active(eng::GameObject* go, bool on) {
    if (go) go->setActive(on);
}

float coins() {
    const game_state* GS = G::get(&G::GSTATE);
    return GS ? GS->get_stat_count("gold") : 0.0f;
}

// A coin pack is a pack of the item type "gold".
bool is_coin_pack(const item_perk_shop* pack) { return pack && pack->TYPE && pack->TYPE->name == "gold"; }

}  // namespace

int nui_subshop_item_inspector::cur_index() const {
    for (size_t i = 0; i < IPSs.size(); ++i)
        if (cur_item && IPSs[i] == cur_item) return static_cast<int>(i);
    return -1;
}

int nui_subshop_item_inspector::covering_pack(float missing, bool log_tries) const {
    // The first entry is never offered: the offer starts at the second.
    for (size_t i = 1; i < IPSs.size(); ++i) {
        if (log_tries) eng::Log::info("pregold_coinprice");
        const item_perk_shop* pack = IPSs[i];
        if (pack && static_cast<float>(pack->pur_count) >= missing) return static_cast<int>(i);
    }
    return -1;
}

void nui_subshop_item_inspector::set_ITEM(item_perk_shop* pack) {
    cur_item = pack;
    if (!pack) return;
    const coinprice* price = pack->coin_price;

    // Both ways to get it show the pair; otherwise one button says the one way (or nothing).
    const bool pair = pack->ad_lock && price;
    set_active(btnsGO.get(), pair);
    set_active(btnGO.get(), !pair);
    if (pair) {
        set_text(btnsGO_txt_ad.get(), count_line(ad_line_colour, pack, pack->ad_count) + ad_glyph);
        set_text(btnsGO_txt_pur.get(),
                 count_line(count_line_colour, pack, pack->pur_count) + coin_glyph + std::to_string(price->value));
    } else if (eng::Text* t = btnGO_txt.get()) {
        if (pack->ad_lock)
            t->text = count_line(count_line_colour, pack, pack->ad_count) + "<size=30>" + ad_glyph + "</size>";
        else if (price)
            t->text = std::string(coin_glyph) + std::to_string(price->value);
        // A pack sold neither way keeps whatever the button said; only the count line goes in front.
        if (!pack->ad_lock && pack->pur_count > 0) t->text = count_line(count_line_colour, pack, pack->pur_count) + t->text;
    }

    if (BACK_top) BACK_top->color = pack->BACK_top;
    if (BACK_bottom) BACK_bottom->color = pack->BACK_bottom;
    if (BACK_glow) BACK_glow->color = pack->BACK_glow;

    if (description) {
        const localization* LOC = G::get(&G::LOC);
        description->text = LOC ? LOC->find_string("ips_" + pack->name) : "ips_" + pack->name;
    }

    if (PIC) {
        PIC->sprite = pack->SPRITE;
        // The built-in sprites have no size of their own: the picture keeps its authored size.
        if (auto* rt = PIC->gameObject()->getComponent<eng::RectTransform>()) rt->anchoredPosition = {pack->pos.x, pack->pos.y};
        else PIC->transform()->setLocalPosition(pack->pos);
    }
    // Off and on again, so that the picture's appearance plays from its start.
    if (picGO) {
        picGO->setActive(false);
        picGO->setActive(true);
    }

    if (ICO) {
        if (pack->PERK) {
            ICO->text = pack->PERK->ICO;
            ICO->color = pack->PERK->COLOR;
        } else {
            // A coin pack has no perk: its picture shows the glyph of what it holds, in the colour
            // of its count line, rather than an empty disc.
            ICO->text = type_glyph(pack);
            eng::Color::parseHex(count_line_colour, ICO->color);
        }
    }
}

void nui_subshop_item_inspector::press_btn() {
    if (cur_item && cur_item->ad_lock) press_btn_ad();
    else press_btn_pur();
}

void nui_subshop_item_inspector::press_btn_ad() {
    eng::Log::info("press_btn_ad");
    item_perk_shop* pack = cur_item;
    ad_pur_holder* holder = G::get(&G::ADPUR);
    if (!pack || !holder) return;
    // The reward is the pack asked for now: the inspector may show another pack by the time the
    // advertisement ends.
    holder->ad_reward(
        [this, pack] {
            grant(pack, pack->ad_count);
            if (FlurryStart* F = G::get(&G::FLURRY)) F->report_rewarded_item(pack);
        },
        "shop_get_item: " + pack->name);
}

void nui_subshop_item_inspector::press_btn_pur() {
    eng::Log::info("press_btn_pur");
    item_perk_shop* pack = cur_item;
    if (!pack || !pack->coin_price) return;
    const float price = static_cast<float>(pack->coin_price->value);
    if (!(coins() >= price)) {
        if (nui_shop* shop = G::get(&G::SHOP)) shop->set_pregold_item(pack);
        if (message* M = G::get(&G::MESSAGE)) M->show("not_enough_money");
        return;
    }
    if (game_state* GS = G::get(&G::GSTATE)) GS->change_stat_count("gold", -price);
    get_item(pack->pur_count);
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_buy4coins_item(pack);
}

void nui_subshop_item_inspector::get_item(int count) { grant(cur_item, count); }

void nui_subshop_item_inspector::grant(item_perk_shop* pack, int count) {
    if (!pack) return;
    audio* au = G::get(&G::AUDIO);
    if (au && pack->purchase_sound) {
        const eng::Transform* cam = G::AME ? G::AME->camT.get() : nullptr;
        au->play(pack->purchase_sound, cam ? cam->position() : eng::Vec3{});
    }
    game_state* GS = G::get(&G::GSTATE);
    if (is_coin_pack(pack)) {
        if (GS) GS->change_stat_count("gold", static_cast<float>(count));
        if (nui_controller* C = G::get(&G::NUIcontroller))
            C->add_info_part(std::string("<size=50>+") + coin_glyph + std::to_string(count) + "</size>", 2.0f, "yellow");
        if (au) au->play("item_airbox_coins");
        // Coins enough now for what the player lacked them for: that item is offered again.
        nui_shop* shop = G::get(&G::SHOP);
        const item* wanted = shop ? shop->get_pregold_item() : nullptr;
        if (wanted && wanted->coin_price && coins() >= static_cast<float>(wanted->coin_price->value))
            shop->press_pregold_item_BTN();
    } else if (pack->PERK) {
        if (GS) GS->add_player_perks_hold(pack->PERK->name, count);
        if (au) au->play("purchase_bullet");
    }

    for (auto& btn : shop_btns)
        if (btn) btn->ManualUpdate();
    if (perks_roulette* R = G::get(&G::ROULETTE)) R->update_after_shop();
    if (player* PL = G::get(&G::PL)) PL->update_pl_state_controller();
    if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_challenge_yellow");

    if (save_load* SL = G::get(&G::SL)) {
        SL->save_player_perks();
        SL->save_player_stats();
    }
    set_ITEM();
}

void nui_subshop_item_inspector::find_shop_btns() {
    if (!shop_btns.empty()) return;
    const nui_shop* shop = G::get(&G::SHOP);
    if (!shop) return;
    for (nui_shop_perk_btn* btn : shop->gameObject()->getComponentsInChildren<nui_shop_perk_btn>(true)) shop_btns.emplace_back(btn);
}

void nui_subshop_item_inspector::onEnable() {
    if (!G::AME) return;
    eng::Transform* panel = TR ? TR.get() : transform();
    auto* rt = panel->gameObject()->getComponent<eng::RectTransform>();
    const auto place = [&] { return rt ? eng::Vec3{rt->anchoredPosition.x, rt->anchoredPosition.y, panel->localPosition().z} : panel->localPosition(); };
    const auto put = [&](eng::Vec3 p) {
        if (rt) rt->anchoredPosition = {p.x, p.y};
        else panel->setLocalPosition(p);
    };
    if (!catch_start_pos) {
        find_shop_btns();
        start_pos = place();
        SiblingIndex = panel->siblingIndex();
        catch_start_pos = true;
    }
    const nui* ui = G::get(&G::NUI);
    if (ui && ui->cur_group == "shop") {
        put(start_pos);
        panel->setSiblingIndex(SiblingIndex);
    } else {
        // Raised over another screen: a little to the left, and drawn over everything beside it.
        put(start_pos - eng::Vec3{overlay_shift, 0, 0});
        panel->setAsLastSibling();
    }
}

ENG_KIND(nui_subshop_item_inspector)
