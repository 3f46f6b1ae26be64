/*
 * Shows warning bubbles for dangers on the road and a pointer to item boxes. The avoid step keeps
 * its target in the window's inspected_go, searches again on each update until it has one, then
 * places the bubble, slows time if asked, and closes when the target is gone or passed. Its
 * closing branches call action_end before close_window, so slowed time is released first. The
 * catch step follows a box directly and does not touch time.
 */
#include "game/ui/actions/ma_road_warnings.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "game/enemies/bomb.h"
#include "game/enemies/ene_jeep.h"
#include "game/enemies/npc.h"
#include "game/player/player.h"
#include "game/ui/actions/ma_steps.h"
#include "game/ui/message.h"
#include "game/ui/nui_game.h"
#include "game/world/item_box.h"

using namespace message_steps;

void MA_avoid_obj_msg::find(const message_window::_message_action& MMA) {
    message* M = window();
    player* PL = hero_player();
    // A target once found is kept while it exists, so the bubble does not jump to another enemy
    // that turns up later.
    if (!M || !PL || M->inspected_go) return;
    if (MMA.STR1 == "bomb") {
        // Only the front bomb is considered; if that entry is null, the next update tries again.
        if (!PL->bombs.empty() && PL->bombs.front()) M->inspected_go = PL->bombs.front()->gameObject();
    } else if (MMA.STR1 == "jeep") {
        // The first jeep in list order is taken, which need not be the nearest one.
        for (auto& n : PL->npcs)
            if (n && dynamic_cast<ene_jeep*>(n.get())) {
                M->inspected_go = n->gameObject();
                break;
            }
    } else if (MMA.STR1 == "back") {
        const float h = hero_x();
        for (auto& n : PL->npcs)
            if (n && n->transform()->position().x < h) {
                M->inspected_go = n->gameObject();
                break;
            }
    }
}

void MA_avoid_obj_msg::action_start(message_window::_message_action& MMA) { find(MMA); }

void MA_avoid_obj_msg::action_update(message_window::_message_action& MMA) {
    // The message may open before its target exists, so the search from the start step is repeated
    // here.
    find(MMA);
    message* M = window();
    if (!M) return;
    eng::GameObject* target = M->inspected_go.get();

    if (MMA.STR1 == "back") {
        // This runs before the marker is looked up, so the bubble is still hidden in the update
        // that first finds one.
        if (!M->followGO || !target) out_of_view();
        // The bubble hangs at the screen-edge warning marker of the enemy coming from behind; the
        // hub's object is followed as the one that never switches off.
        if (target && target->activeInHierarchy())
            if (nui_game* hud = G::get(&G::NUIgame))
                for (auto& go : hud->allert_markers_go)
                    if (go && go->activeInHierarchy()) {
                        M->followTR = go->transform();
                        M->followGO = G::AME ? G::AME->gameObject() : nullptr;
                        break;
                    }
    }

    if (!target) return;
    if (!target->activeInHierarchy()) {
        // The bomb has gone off, the enemy has left.
        action_end(MMA);
        close_window();
        return;
    }
    const float x = target->transform()->position().x;
    const float h = hero_x();
    // For a target coming from behind, the warning ends when it draws level. With the hero at 100,
    // a target at 99.9 is still warned of and one at 100 closes the window.
    if (MMA.BOOL2) {
        if (x >= h) {
            action_end(MMA);
            close_window();
            return;
        }
    } else {
        if (x <= h - passed_behind) {
            action_end(MMA);
            close_window();
            return;
        }
        // A target still far ahead hides the bubble, and the return also keeps time from slowing
        // too early.
        if (x > h + near_ahead) {
            out_of_view();
            return;
        }
    }
    if (MMA.BOOL1 && controls_free()) slow_for("avoid_obj_msg ", MMA.STR1);
}

void MA_avoid_obj_msg::action_end(message_window::_message_action& MMA) {
    // Nothing is released unless this step was allowed to slow time and the controls are held at
    // the moment.
    if (MMA.BOOL1 && !controls_free()) release("avoid_obj_msg ", MMA.STR1);
}

void MA_catch_item::action_start(message_window::_message_action&) {}

void MA_catch_item::action_update(message_window::_message_action&) {
    message* M = window();
    player* PL = hero_player();
    if (!M || !PL) return;
    // If the followed box has been switched off, control falls through to the search and the
    // message can move on to another box.
    if (eng::GameObject* box_go = M->followGO.get(); box_go && box_go->activeInHierarchy()) {
        const item_box* box = box_go->getComponent<item_box>();
        // The message is over once the box lies more than 1 behind the hero or is already being
        // drawn to something by a magnet.
        if (box_go->transform()->position().x < hero_x() - 1 || (box && box->magnet_to)) close_window();
        return;
    }
    out_of_view();
    // The first box in the list is taken even while inactive; the next update then finds it
    // switched off, hides the window and searches again.
    for (auto& go : PL->combat_wait_list)
        if (go && go->getComponent<item_box>()) {
            M->followTR = go->transform();
            M->followGO = go.get();
            M->followOFFSET = {};
            break;
        }
}

ENG_KIND(MA_avoid_obj_msg)
ENG_KIND(MA_catch_item)
