/*
 * On creation the component settles one prize within a single call: start plays the effects, then
 * either opens the first item in the reward list that is still closed or falls through to
 * add_x3box. Both paths end in openGO, which stages the model, lowers the "prize" count and saves.
 * The item and the countdown must be changed before openGO is called, because the save is its last
 * step. An object missing from G skips only the steps that need it.
 */
#include "game/screens/prize_dummy.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/save_load.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/item.h"
#include "game/shop/items_race_rewards.h"
#include "game/shop/nui_shop.h"
#include "game/story/s_main.h"
#include "game/ui/message.h"

namespace {

void log_prize(const std::string& line) {
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "prize: " + line);
}

// Null without a story or without its reward list, so callers check the result before use.
items_race_rewards* rewards() {
    s_main* story = G::get(&G::STORY);
    return story ? story->race_rewards : nullptr;
}

void play(const char* sound) {
    if (audio* a = G::get(&G::AUDIO)) a->play(sound);
}

}  // namespace

void prize_dummy::start() {
    if (screen_effects* fx = G::get(&G::SCREENFX)) fx->show_se("se_shop_purchase_item");
    if (G* g = G::AME) g->add_effect("gladness", 30);
    play("shop_purchase");

    items_race_rewards* R = rewards();
    // A countdown of 2 gives two item prizes (2 to 1, 1 to 0); the third prize finds 0 and becomes
    // the box. Without a reward list it is the box at once.
    if (R && R->surprize_boxes_culldown > 0) {
        // The count is used up even when nothing is left to unlock: the box comes instead.
        R->surprize_boxes_culldown--;
        // List order decides which item comes next; null and already open entries are passed over.
        for (item* it : R->ITEMS) {
            if (!it || it->open) continue;
            it->open = true;
            if (message* m = G::get(&G::MESSAGE)) m->show("cutscene_show_item_in_shop");
            if (nui_shop* shop = G::get(&G::SHOP)) shop->request_on_start = it->name;
            log_prize(it->name + " unlocked, " + std::to_string(R->surprize_boxes_culldown) + " more before the box");
            // A null prefab is accepted: openGO then shows nothing but still books the prize.
            openGO(it->prefab.get());
            return;
        }
    }
    add_x3box();
}

void prize_dummy::add_x3box() {
    if (game_state* gs = G::get(&G::GSTATE)) gs->change_stat_count("surprize", 3);
    const int next = eng::Random::range(1, 4);  // 1, 2 or 3
    // Without a reward list the drawn number is only logged.
    if (items_race_rewards* R = rewards()) R->surprize_boxes_culldown = next;
    log_prize("a box of three surprises, " + std::to_string(next) + " rewards before the next box");
    openGO(x3box.get());
}

void prize_dummy::openGO(eng::GameObject* GO) {
    nui_special_place_cutscene* stage = G::get(&G::NUIplacecutscene);
    eng::Transform* root = stage ? stage->root.get() : nullptr;
    eng::World* w = world();
    if (GO && root && w) {
        eng::GameObject* copy = w->instantiate(GO, root, false);
        copy->name = GO->name;
        play("throw2d");
        if (player* pl = G::get(&G::PL)) pl->disable_components_new_obj(copy, false);

        auto* a = copy->addComponent<nui_cutscene_obj>();
        eng::Transform* T = copy->transform();
        a->POS = T->localPosition();
        a->y_side = -1;
        // The stage is not null here, since root could only have come from it. The actor is
        // entered in two of its lists, this one and obj_all below.
        stage->obj_vertical.emplace_back(a);

        // It starts below the stage and the actor lifts it to its place.
        T->setLocalPosition({0, -4, 0});
        a->POS = {0, 0, 0};
        T->setLocalEulerAngles({0, 50, 0});
        // Both angles start equal: an x_side of 1 gives 90, -1 gives -90.
        a->ang = a->ang_go = static_cast<float>(a->x_side) * 90.0f;
        a->TR = T;
        stage->obj_all.emplace_back(a);

        // The three kind checks are independent and run in this order, so a model with more than
        // one of these components keeps the values set last. They must follow the general pose
        // above, which would otherwise overwrite them.
        if (copy->getComponent<bike>()) {
            T->setLocalScale({1.4f, 1.4f, 1.4f});
            a->POS = {-0.1f, 0.05f, 0.14f};
            T->setLocalEulerAngles({0, 55, 0});
        }
        if (copy->getComponent<biker>()) {
            T->setLocalEulerAngles({0, -16, 0});
            T->setLocalScale({1.075f, 1.075f, 1.075f});
        }
        if (copy->getComponent<gun_props>()) {
            T->setLocalEulerAngles({-91, 76, -288});
            T->setLocalScale({2.25f, 2.25f, 2.25f});
            a->POS = {0, 0.275f, 0.5f};
            // Replaces the general start height of -4: 0.275 - 2.4 puts the gun at y = -2.125,
            // with z already at its final 0.5.
            T->setLocalPosition(a->POS - eng::Vec3{0, 2.4f, 0});  // a gun rises from just below its place
        }
    } else {
        // Without a model or a stage the prize is still booked; only the show is missing.
        log_prize(std::string("nothing to show: ") + (GO ? "no cut-scene stage" : "no model"));
    }

    // Reached with or without a model, so a prize that could not be shown does not stay waiting.
    // The save follows the change so that it comes after the lowered count.
    if (game_state* gs = G::get(&G::GSTATE)) gs->change_stat_count("prize", -1);
    if (save_load* sl = G::get(&G::SL)) sl->save_all();
}

ENG_KIND(prize_dummy)
