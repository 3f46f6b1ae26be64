/*
 * Moves the player's progress between the game's live objects and the key-value store OrvoPrefs.
 * load_all and save_all run through the same topics; each topic finds its live object through G
 * and skips the work that needs it when it is absent, so a topic can also be run alone. Counts
 * pass through stored_float or stored_int, which hand back nothing for a missing or out-of-range
 * value and leave the default to the caller. Many keys are built from the names of parts, events,
 * items and statistics, so loading and saving must build them alike, and renaming one of these
 * leaves its stored value unread.
 */
#include "game/core/save_load.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/text_room.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/items_race_rewards.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/s_event.h"
#include "game/story/s_event_side.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"

namespace {

// Part "p1", event "e2" and suffix "_event_fin" give "p1_e2_event_fin". The 16 spare characters
// cover the joining "_" and the longest suffixes used here, which have 13.
std::string event_key(const s_part* part, const s_event* ev, const char* suffix) {
    std::string key;
    key.reserve(part->name.size() + ev->name.size() + 16);
    key.append(part->name).append("_").append(ev->name).append(suffix);
    return key;
}

std::string item_key(const nui_shop::_subshop& sub, const item* it) {
    std::string key;
    key.reserve(sub.name.size() + it->name.size() + 1);
    key.append(sub.name).append("_").append(it->name);
    return key;
}

std::string template_name(const eng::Ref<eng::GameObject>& go) { return go ? go->name : std::string(); }

// The stored choice of a model restores it only for an open item of that name.
void restore_choice(const char* key, const item* it, eng::Ref<eng::GameObject>& choice) {
    // Without a stored key the choice keeps its present value. Saving writes the template object's
    // name while this compares the item's name, so an item and its prefab must share one name for
    // the choice to come back. The item's open flag has to be loaded before this call.
    if (!OrvoPrefs::HasKey(key)) return;
    if (OrvoPrefs::GetString(key) == it->name && it->open) choice = it->prefab;
}

}  // namespace

// Both ends of the range are accepted. The store is not changed, so a rejected value warns again
// at each load until a save replaces it.
std::optional<float> save_load::stored_float(const std::string& key, float lo, float hi) {
    if (!OrvoPrefs::HasKey(key)) return std::nullopt;
    const float v = OrvoPrefs::GetFloat(key);
    if (std::isfinite(v) && v >= lo && v <= hi) return v;
    // A float printed with %g takes at most 12 characters, as in -1.23457e+38, so three of them,
    // the 29 fixed characters and the terminator need 66 of the 96.
    char text[96];
    std::snprintf(text, sizeof text, " = %g is not a number within %g..%g", static_cast<double>(v), static_cast<double>(lo),
                  static_cast<double>(hi));
    eng::Log::warning("save_load: stored " + key + text + "; the default stands");
    return std::nullopt;
}

std::optional<int> save_load::stored_int(const std::string& key, int lo, int hi) {
    if (!OrvoPrefs::HasKey(key)) return std::nullopt;
    const int v = OrvoPrefs::GetInt(key);
    if (v >= lo && v <= hi) return v;
    eng::Log::warning("save_load: stored " + key + " = " + std::to_string(v) + " is not a number within " + std::to_string(lo) +
                      ".." + std::to_string(hi) + "; the default stands");
    return std::nullopt;
}

std::string save_load::property_key(const std::string& rec_name, const std::string& property) {
    std::string key;
    write_property_key(rec_name, property, key);
    return key;
}

// Record "bike1" and property "speed" give "bike1__X__speed". `out` is cleared first, so it must
// not be the same string as either name.
void save_load::write_property_key(const std::string& rec_name, const std::string& property, std::string& out) {
    out.clear();
    out += rec_name;
    out += "__X__";
    out += property;
}

// ---- Loading --------------------------------------------------------------------------------------

void save_load::load_all() {
    // The switch is tested here and not in the single topics, so a direct call to one of them
    // still loads.
    if (debug* dbg = G::get(&G::DBG); dbg && dbg->ignore_save_load) return;
    load_language();
    load_player_stats();
    load_sets();
    load_story();
    load_bottle_shooter_score();
    load_shop();
    load_player_perks();
    load_side_events();
}

void save_load::load_language() {
    localization* loc = G::get(&G::LOC);
    if (!loc) return;
    if (OrvoPrefs::HasKey("selected_lang")) {
        // Only a column that exists: a stored value outside 1..N (an edited save, a language
        // since removed) would show identifiers or index past the columns.
        const int lang = OrvoPrefs::GetInt("selected_lang");
        // Columns count from 1, so the count itself is a valid choice. A missing key and a
        // rejected value both end at the system language below.
        if (lang >= 1 && lang <= loc->language_count()) {
            loc->selected_lang = lang;
            return;
        }
        eng::Log::warning("save_load: stored language " + std::to_string(lang) + " is not one of the " +
                          std::to_string(loc->language_count()) + " languages; using the system language");
    }
    loc->set_systemLanguage();
}

void save_load::load_player_stats() {
    game_state* gs = G::get(&G::GSTATE);
    if (!gs) return;
    for (auto& stat : gs->player_stats) {
        if (!stat.type) continue;
        // The condition asks whether a value came back, not whether it is non-zero, so a stored 0
        // replaces the default count as well.
        if (const auto v = stored_float("player_stats_" + stat.type->name, 0.0f, kMaxStoredCount)) stat.count = *v;
    }
    // A race level beyond the bikes' levels would give a race without rivals.
    gs->check_speed_limit_borders();
}

void save_load::load_sets() {
    _game_sets* sets = G::get(&G::SETS);
    if (!sets) return;
    if (OrvoPrefs::HasKey("enable_sound")) sets->enable_sound = int2bool(OrvoPrefs::GetInt("enable_sound"));
    if (OrvoPrefs::HasKey("enable_music")) sets->enable_music = int2bool(OrvoPrefs::GetInt("enable_music"));
    if (OrvoPrefs::HasKey("enable_shadows")) {
        sets->enable_shadows = int2bool(OrvoPrefs::GetInt("enable_shadows"));
        sets->update_LIGHT_shadows();
    }
    // Unlike the three switches above, which keep their present value without a key, this one is
    // turned off when its key is missing.
    sets->enable_HD = OrvoPrefs::HasKey("enable_HD") && int2bool(OrvoPrefs::GetInt("enable_HD"));
    sets->update_enable_HD();
    if (audio* a = G::get(&G::AUDIO)) a->update_audio_enable();
}

void save_load::load_story() {
    eng::Log::info("load_story");
    s_main* story = G::get(&G::STORY);
    if (!story) return;
    if (items_race_rewards* rewards = story->race_rewards) {
        // The preload value goes in first, so it stands when the stored number is missing or
        // rejected.
        rewards->surprize_boxes_culldown = rewards->surprize_boxes_culldown_preload;
        if (const auto v = stored_int("surprize_boxes_culldown", 0, static_cast<int>(kMaxStoredCount)))
            rewards->surprize_boxes_culldown = *v;
    }
    for (s_part* part : story->story_parts) {
        if (!part) continue;
        // Read without HasKey, unlike the event flags below; only a result of 1 marks the race
        // finished.
        part->race_finished = int2bool(OrvoPrefs::GetInt(part->name + "_race_fin"));
        for (s_event* ev : part->story_part_events) {
            if (!ev) continue;
            // The event is reset before its keys are read, so a repeated load does not keep
            // progress from earlier in the session where a key is missing.
            ev->cutscene_finished = false;
            ev->event_finished = false;
            ev->cur_roadtrip = 0;
            const std::string fin = event_key(part, ev, "_event_fin");
            if (OrvoPrefs::HasKey(fin)) ev->event_finished = int2bool(OrvoPrefs::GetInt(fin));
            const std::string cut = event_key(part, ev, "_cutscene_fin");
            if (OrvoPrefs::HasKey(cut)) ev->cutscene_finished = int2bool(OrvoPrefs::GetInt(cut));
            // With three road trips a stored -2 becomes 0 and a stored 7 becomes 3. That is one
            // past the last index, so code that looks up a road trip by this number must allow for
            // it.
            const std::string trip = event_key(part, ev, "_cur_roadtrip");
            // An index outside the road trips (an edited save, an event changed since) is brought
            // back: before the first starts at the first, past the last counts as all ridden.
            if (OrvoPrefs::HasKey(trip)) ev->cur_roadtrip = std::clamp(OrvoPrefs::GetInt(trip), 0, static_cast<int>(ev->roadtrips.size()));
            // The road part is never kept: an event resumes at the first part of its road trip.
            ev->cur_roadtrip_part = 0;
            // The test comes first so that the text is not built while story logging is off.
            if (s_main::logs_story())
                eng::Log::info(eng::LogTopic::Story, "story: loaded " + part->name + "/" + ev->name + " finished " + std::to_string(bool2int(ev->event_finished)) +
                               ", cut-scene " + std::to_string(bool2int(ev->cutscene_finished)) + ", road trip " + std::to_string(ev->cur_roadtrip));
        }
        if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "story: loaded " + part->name + " race finished " + std::to_string(bool2int(part->race_finished)));
    }
}

void save_load::load_bottle_shooter_score() {
    nui_special_place_cutscene* cutscene = G::get(&G::NUIplacecutscene);
    if (!cutscene) return;
    const float plain = stored_float("bottle_shooter_score", 0.0f, kMaxStoredCount).value_or(0.0f);
    // The score is stored plain but held in the form code() gives. Even the default 0 goes through
    // it, because saving runs decode() on whatever is held.
    cutscene->bs_best_score = G::AME->code(plain);
}

void save_load::load_shop() {
    nui_shop* shop = G::get(&G::SHOP);
    if (!shop) return;
    game_state* gs = G::get(&G::GSTATE);
    for (const auto& sub : shop->subshop) {
        if (!sub.ITEMS_SG) continue;
        for (item* it : sub.ITEMS_SG->ITEMS) {
            if (!it) continue;
            // The authored state comes first and a stored flag then overrides it, so a stored 0
            // closes even an item that starts open.
            it->open = it->preopen;
            const std::string key = item_key(sub, it);
            // An item without a stored flag stops here with its authored state and is not
            // considered for the three choices.
            if (!OrvoPrefs::HasKey(key)) continue;
            it->open = int2bool(OrvoPrefs::GetInt(key));
            if (!gs) continue;
            // Each item is tried against all three choices and only its name decides, so bikes,
            // riders and guns need names that differ from one another.
            restore_choice("cur_bike", it, gs->cur_bike);
            restore_choice("cur_biker", it, gs->cur_biker);
            restore_choice("cur_gun", it, gs->cur_gun);
        }
    }
}

void save_load::load_player_perks() {
    game_state* gs = G::get(&G::GSTATE);
    if (!gs) return;
    for (auto& perk : gs->player_perks) {
        // A perk without a usable stored number keeps the stock it already has.
        if (!perk.item_) continue;
        // A negative stock would make the roulette count a perk as missing that it never gives.
        if (const auto v = stored_int("player_perks_" + perk.item_->name, 0, static_cast<int>(kMaxStoredCount))) perk.hold = *v;
    }
}

void save_load::load_side_events() {
    s_main* story = G::get(&G::STORY);
    if (!story) return;
    // A missing and a rejected number both give 6, which replaces whatever side_id held before.
    story->side_id = stored_int("side_id", 0, static_cast<int>(kMaxStoredCount)).value_or(6);
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "story: loaded side number " + std::to_string(story->side_id));
}

// ---- Saving ---------------------------------------------------------------------------------------

void save_load::save_all() {
    // ignore_save_load is not tested here. save_shop also saves the statistics, so their keys are
    // set twice in this run, with the same values.
    save_story();
    save_player_perks();
    save_shop();
    save_sets();
    save_language();
    save_player_stats();
    save_bottle_shooter_score();
    save_side_events();
}

void save_load::save_story() {
    s_main* story = G::get(&G::STORY);
    if (!story) return;
    if (story->race_rewards) OrvoPrefs::SetInt("surprize_boxes_culldown", story->race_rewards->surprize_boxes_culldown);
    for (const s_part* part : story->story_parts) {
        if (!part) continue;
        OrvoPrefs::SetInt(part->name + "_race_fin", bool2int(part->race_finished));
        for (const s_event* ev : part->story_part_events) {
            if (!ev) continue;
            // Flags are written even when false, so after one save the keys exist and loading
            // reads the 0 instead of relying on its reset.
            OrvoPrefs::SetInt(event_key(part, ev, "_event_fin"), bool2int(ev->event_finished));
            OrvoPrefs::SetInt(event_key(part, ev, "_cutscene_fin"), bool2int(ev->cutscene_finished));
            OrvoPrefs::SetInt(event_key(part, ev, "_cur_roadtrip"), ev->cur_roadtrip);
        }
    }
    if (s_main::logs_story()) {
        int events = 0, finished = 0;
        for (const s_part* part : story->story_parts)
            if (part)
                for (const s_event* ev : part->story_part_events)
                    if (ev) ++events, finished += ev->event_finished ? 1 : 0;
        eng::Log::info(eng::LogTopic::Story, "story: saved " + std::to_string(events) + " events, " + std::to_string(finished) + " finished");
    }
}

// Neither load_all nor save_all touches this key; it is set only by calling this method.
void save_load::save_new_finished(s_event& ev) {
    const s_event_side* side = ev.is_side();
    OrvoPrefs::SetInt("new_finished_" + ev.name, side ? side->side_ID : -1);
}

namespace {
// The buffer is shared between calls, so each key must be used before the next is written, as the
// one SetInt per perk does.
std::string perks_key = with_room(64);
}  // namespace

void save_load::save_player_perks() {
    game_state* gs = G::get(&G::GSTATE);
    if (!gs) return;
    // A perk taken mid-ride saves them all: the keys are written into one kept buffer.
    for (const auto& perk : gs->player_perks)
        if (perk.item_) OrvoPrefs::SetInt(write_joined(perks_key, "player_perks_", perk.item_->name), perk.hold);
}

void save_load::save_shop() {
    nui_shop* shop = G::get(&G::SHOP);
    game_state* gs = G::get(&G::GSTATE);
    if (shop)
        for (const auto& sub : shop->subshop) {
            if (!sub.ITEMS_SG) continue;
            for (const item* it : sub.ITEMS_SG->ITEMS)
                if (it) OrvoPrefs::SetInt(item_key(sub, it), bool2int(it->open));
        }
    // The choices do not depend on the shop object, so they are saved even when it is absent.
    if (gs) {
        OrvoPrefs::SetString("cur_bike", template_name(gs->cur_bike));
        OrvoPrefs::SetString("cur_biker", template_name(gs->cur_biker));
        OrvoPrefs::SetString("cur_gun", template_name(gs->cur_gun));
    }
    // Counts are saved together with the items, so a caller that saves the shop need not save the
    // statistics separately.
    save_player_stats();
}

void save_load::save_sets() {
    _game_sets* sets = G::get(&G::SETS);
    if (!sets) return;
    OrvoPrefs::SetInt("enable_sound", bool2int(sets->enable_sound));
    OrvoPrefs::SetInt("enable_music", bool2int(sets->enable_music));
    OrvoPrefs::SetInt("enable_shadows", bool2int(sets->enable_shadows));
    OrvoPrefs::SetInt("enable_HD", bool2int(sets->enable_HD));
}

void save_load::save_language() {
    // The present column is written even if it came from the system language; from then on
    // load_language takes the stored one while it is valid.
    if (localization* loc = G::get(&G::LOC)) OrvoPrefs::SetInt("selected_lang", loc->selected_lang);
}

namespace {
// The stats' keys are written into one kept buffer: a surprise box taken mid-ride saves them.
std::string stats_key = with_room(64);
}  // namespace

void save_load::save_player_stats() {
    game_state* gs = G::get(&G::GSTATE);
    if (!gs) return;
    for (const auto& stat : gs->player_stats)
        if (stat.type) OrvoPrefs::SetFloat(write_joined(stats_key, "player_stats_", stat.type->name), stat.count);
}

void save_load::save_bottle_shooter_score() {
    nui_special_place_cutscene* cutscene = G::get(&G::NUIplacecutscene);
    if (!cutscene) return;
    // decode() undoes the code() applied at loading, so the range check there sees the real score.
    OrvoPrefs::SetFloat("bottle_shooter_score", G::AME->decode(cutscene->bs_best_score));
}

void save_load::save_side_events() {
    if (s_main* story = G::get(&G::STORY)) OrvoPrefs::SetInt("side_id", story->side_id);
}

// Only the store is emptied. The live objects keep their values, so a later save writes them back.
void save_load::clear_player_prefs() { OrvoPrefs::DeleteAll(); }

ENG_KIND(save_load)
