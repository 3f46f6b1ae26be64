/*
 * Keeps the day's attempts in the save store and prepares the daily event's bottle goal. The date
 * and attempts keys belong together: refill_on_new_day writes both, and untouched_today needs both
 * to match. special_add_btn_prepare resets the cursor, then seeds the shared generator, draws the
 * goal and builds the label from it.
 */
#include "game/story/s_event_daily.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/local_date.h"
#include "game/core/save_load.h"
#include "game/core/localization.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/story/offer_draws.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_type.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"

bool s_event_daily::refill_on_new_day() {
    const std::string today = local_date::today_text();
    if (OrvoPrefs::HasKey(date_key) && OrvoPrefs::GetString(date_key) == today) return false;
    OrvoPrefs::SetInt(attempts_key, attempts_per_day);
    OrvoPrefs::SetString(date_key, today);
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "daily: a new day " + today + ", " + std::to_string(attempts_per_day) + " attempts");
    return true;
}

void s_event_daily::check_keys() {
    // The refill comes first, so the range check below judges today's count and not one left from
    // an earlier day.
    refill_on_new_day();
    // A count outside 0..attempts_per_day (a damaged or edited save) leaves no attempt today.
    if (OrvoPrefs::HasKey(attempts_key) && !save_load::stored_int(attempts_key, 0, attempts_per_day)) OrvoPrefs::SetInt(attempts_key, 0);
}

int s_event_daily::attempts_left() { return OrvoPrefs::GetInt(attempts_key); }

bool s_event_daily::untouched_today() {
    return OrvoPrefs::HasKey(date_key) && OrvoPrefs::GetString(date_key) == local_date::today_text() &&
           OrvoPrefs::GetInt(attempts_key) == attempts_per_day;
}

void s_event_daily::special_add_btn_prepare(int seed_) {
    if (untouched_today()) new_finished = false;
    event_finished = false;
    cur_roadtrip = 0;
    cur_roadtrip_part = 0;
    // The random-seed switch continues the generator where it is.
    if (!dbg_use_random_seed) offer_draws::seed(dbg_use_manual_seed ? dbg_manual_seed : seed_);
    // The goal starts at 20 and grows in steps of 5: a draw of 4 gives 40 bottles.
    bottle_count = 20 + 5 * offer_draws::draw(0, 15);
    // The text is already localised, so the leading "$" keeps the label code from looking it up
    // again.
    descriptionID = "$" + localization::text("shot_the_bottles") + " x" + std::to_string(bottle_count);
    // Keeps later draws from following the day's seed.
    offer_draws::reseed_from_clock();
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "daily: " + name + " seed " + std::to_string(seed_) + ", " + std::to_string(bottle_count) + " bottles");
}

ENG_KIND(s_event_daily)
