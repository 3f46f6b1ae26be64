// The message window's step kinds in the shipped ride: the timer that closes a message, the
// warnings that slow time until a danger has passed, the catch pointer, the aiming tutorial's
// two stages and the shop guide's steps that must wait or find their item.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/actions/ma_aim_tutorial.h"
#include "game/ui/actions/ma_mnl_helper.h"
#include "game/ui/actions/ma_road_warnings.h"
#include "game/ui/actions/ma_window_steps.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/world/item_box.h"
#include "tests/game/enemies/aim_ride.h"
#include "tests/game/player/ride_world.h"

using ride_testing::aim_ride;
using ride_testing::ride_world;
using step_record = message_window::_message_action;

namespace {

// Shows a preset made of the given steps and remembers it for the window's lifetime.
struct step_shower {
    // The window keeps a plain pointer to the preset it shows. Holding each preset by unique_ptr
    // keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<message_window>> presets;
    // Fills a new preset and shows it at once. Steps given as `steps` run with the message, those
    // given as `presses` run on a press; the returned pointer is owned by this object and lives as
    // long as it does.
    message_window* show(const std::string& name, std::vector<step_record> steps, std::vector<step_record> presses = {}) {
        presets.push_back(std::make_unique<message_window>());
        message_window* p = presets.back().get();
        p->name = name;
        p->message_actions = std::move(steps);
        p->button_actions = std::move(presses);
        G::get(&G::MESSAGE)->show(p);
        return p;
    }
    // Declared after the world in the tests, so it is destroyed first and can still reach the
    // window. It drops the current preset and closes the window directly, without another show,
    // because a show would end steps whose actions, declared later still, are already gone. The
    // time scale is global and goes back to 1 for the next test.
    ~step_shower() {
        if (message* M = G::get(&G::MESSAGE)) {
            M->current = nullptr;
            if (M->GO) M->GO->setActive(false);
        }
        eng::Time::setTimeScale(1);
    }
};

// Builds a step from only the fields these actions need; the rest keep the record's defaults. What
// STR1, the flags and FLT1 mean depends on the action: the hide timer takes its seconds from FLT1,
// the warnings take the kind of danger from STR1.
step_record rec(message_action* MA, const std::string& STR1 = "", bool BOOL1 = false, bool BOOL2 = false, float FLT1 = 0) {
    step_record s;
    s.MA = MA;
    s.STR1 = STR1;
    s.BOOL1 = BOOL1;
    s.BOOL2 = BOOL2;
    s.FLT1 = FLT1;
    return s;
}

// Tells whether the window is open, which differs from on_screen(): an open window can be parked
// out of view, as the bomb and catch tests rely on.
bool window_on() { return G::get(&G::MESSAGE)->GO->activeSelf(); }
bool controls_frozen() { return G::get(&G::NUIgame)->is_holded(); }

// A still object on the road `ahead` of the hero (negative: behind) with a component of kind T,
// whose own frames are switched off so that only the test moves it.
template <class T> T* still(ride_world& r, const char* name, float ahead) {
    eng::GameObject* go = r.world.createObject(name);
    go->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{ahead, 0, 3});
    T* c = go->addComponent<T>();
    c->setEnabled(false);
    return c;
}
// Measures from where the hero is now, not from the object's old place, so the distance is exact
// however far he has ridden since. The side offset matches the one in still().
void move_to(eng::Component* c, ride_world& r, float ahead) {
    c->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{ahead, 0, 3});
}

}  // namespace

TEST(MessageActions, TheTimerClosesAfterItsGameTimeAndNeverWhileTimeStands) {
    struct {
        float time_scale;
        float seconds;
        bool closed;
    } cases[] = {{1, 1.8f, false}, {1, 2.2f, true}, {0.5f, 3.6f, false}, {0, 10, false}};
    for (const auto& c : cases) {
        ride_world r;
        step_shower s;
        MA_hide_timer timer;
        s.show("timer", {rec(&timer, "", false, false, 2)});
        r.step(3);  // into view
        eng::Time::setTimeScale(c.time_scale);
        // Turns seconds into frames at 60 a second, so 2.2 s are about 132 steps. The margin of
        // 0.2 s on either side of the limit absorbs the three steps run before.
        r.step(static_cast<int>(c.seconds * 60));
        EXPECT_EQ(!window_on(), c.closed) << "time scale " << c.time_scale << " for " << c.seconds << " s";
    }
}

// While the enemy is behind, the warning halves time, freezes the controls and makes the bike
// ignore crashes. All three have to be undone in the same step that ends it, or the ride would go
// on slowed or locked.
TEST(MessageActions, AWarningOfAnEnemyBehindSlowsTimeUntilHeCatchesUp) {
    ride_world r;
    step_shower s;
    npc* raven = still<npc>(r, "raven", -6);
    // The warning looks for its danger in the player's list, so the raven has to be registered
    // there before the show.
    r.PL->npcs.push_back(raven);
    MA_avoid_obj_msg avoid;
    s.show("back", {rec(&avoid, "back", true, true)});
    r.step(2);
    EXPECT_EQ(G::get(&G::MESSAGE)->inspected_go.get(), raven->gameObject());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_TRUE(controls_frozen());
    EXPECT_TRUE(r.B->ignor_crash);

    // Half a unit ahead of the hero counts as caught up; one step is enough for the warning to
    // notice.
    move_to(raven, r, 0.5f);
    r.step();
    EXPECT_FALSE(window_on()) << "caught up: the warning is over";
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(controls_frozen());
    EXPECT_FALSE(r.B->ignor_crash);
    // Removes only the raven, leaving the other enemies the ride may have put in the list.
    std::erase(r.PL->npcs, eng::Ref<npc>(raven));
}

TEST(MessageActions, ABombWarningWaitsOutOfViewWhileFarAndEndsWhenTheBombIsGone) {
    ride_world r;
    step_shower s;
    bomb* b = still<bomb>(r, "bomb", 40);
    r.PL->bombs.push_back(b);
    MA_avoid_obj_msg avoid;
    s.show("bomb", {rec(&avoid, "bomb", true)});
    // Four steps are more than the two a window spends out of view after a show, so the check
    // below is about the distance, not about that delay.
    r.step(4);
    EXPECT_FALSE(G::get(&G::MESSAGE)->on_screen()) << "too far ahead";
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);

    // Bringing the bomb from 40 to 10 units ahead is what starts the slowdown; until then the
    // message was open but had no hold on time or controls.
    move_to(b, r, 10);
    r.step(4);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_TRUE(controls_frozen());

    // A bomb that goes off is switched off while still in the player's list, so the warning has to
    // watch its active state and not just its presence there.
    b->gameObject()->setActive(false);  // it went off
    r.step();
    EXPECT_FALSE(window_on());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(controls_frozen());
    r.PL->bombs.clear();
}

// Follows the pointer through its three states: open but hidden with nothing to follow, pointing
// at the box once the combat waits for it, and closed when the box is drawn in.
TEST(MessageActions, TheCatchPointerTakesTheBoxOnlyFromTheWaitListAndClosesWhenItIsDrawnIn) {
    ride_world r;
    step_shower s;
    item_box* box = still<item_box>(r, "box", 12);
    MA_catch_item c;
    s.show("catch", {rec(&c)});
    r.step(3);
    message* M = G::get(&G::MESSAGE);
    EXPECT_EQ(M->followGO.get(), nullptr) << "not waiting in the combat yet";
    EXPECT_FALSE(M->on_screen());

    // Listing the box is the only change here, which shows that the pointer found it through the
    // wait list and not by searching the scene.
    r.PL->combat_wait_list.push_back(box->gameObject());
    r.step();
    EXPECT_EQ(M->followGO.get(), box->gameObject());
    r.step(3);
    EXPECT_TRUE(window_on());

    // A set magnet target means that the box is already on its way to the bike. The window closes
    // although the box is still in the wait list.
    box->magnet_to = r.B->transform();
    r.step();
    EXPECT_FALSE(window_on());
    r.PL->combat_wait_list.clear();
}

TEST(MessageActions, TheAimTutorialWaitsFarSlowsTimeNearAndSwapsToTheSecondStageWhenTheHeroAims) {
    aim_ride r;
    step_shower s;
    MA_mnl_aim_point aim;
    // At 45 units the aim point is picked as the target to follow but lies beyond the 25 at which
    // the message comes into view.
    aim_point* ap = r.place("gun_aiming", 45);
    s.show("aim", {rec(&aim, "gun_aim_point", true)});
    r.add_target(60);
    r.step(4);
    message* M = G::get(&G::MESSAGE);
    EXPECT_EQ(M->followGO.get(), ap->gameObject());
    EXPECT_FALSE(M->on_screen()) << "more than 25 ahead";
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);

    // Places the aim point anew at 12 units, inside the range, and takes the returned pointer
    // again because the ride below has to go through this one.
    ap = r.place("gun_aiming", 12);
    r.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    EXPECT_TRUE(controls_frozen());

    r.add_target(14);  // a target in reach of the aim point, as a combat has it
    // Carries the hero through the aim point; the assertion after it makes sure he really took it,
    // since the second stage depends on that.
    ride_through(r, ap);
    ASSERT_TRUE(r.hero->aimpoint);
    // The swap to the second stage is made by the first stage's own step, so one more frame has to
    // run after the hero starts aiming.
    r.step();
    ASSERT_NE(M->current, nullptr);
    EXPECT_EQ(M->current->name, "mnl_aim_point_trigged");
}

// The same press means two things. For a bomb it closes the window, sets time to 0.1 and gives
// both buttons a hold of 10; for a gun it changes none of these, because that press belongs to the
// shot.
TEST(MessageActions, PressingTheSecondStageReleasesTimeExceptWhileGunAiming) {
    for (const char* kind : {"gun_aiming", "bomb_aiming"}) {
        aim_ride r;
        r.enter(kind);
        message* M = G::get(&G::MESSAGE);
        M->show("mnl_aim_point_trigged");
        ASSERT_EQ(M->current->name, "mnl_aim_point_trigged");
        // Read after the show, so the gun case compares against whatever slowdown aiming and the
        // message have set, not against a fixed number.
        const float before = eng::Time::timeScale();
        // Both holds are zeroed first so that the 10 found afterwards can only come from the
        // press.
        r.PL->hold_left_btn = r.PL->hold_right_btn = 0;
        M->press_this();
        if (std::string(kind) == "gun_aiming") {
            EXPECT_TRUE(window_on()) << "the gun's press is the shot's";
            EXPECT_FLOAT_EQ(eng::Time::timeScale(), before);
            EXPECT_EQ(r.PL->hold_left_btn, 0);
        } else {
            EXPECT_FALSE(window_on());
            EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
            EXPECT_EQ(r.PL->hold_left_btn, 10);
            EXPECT_EQ(r.PL->hold_right_btn, 10);
        }
        // The gun pass leaves the window open, so it is closed by hand before the next ride is
        // built.
        M->current = nullptr;
        M->GO->setActive(false);
    }
}

// With the aim point gone the press has no aiming to act on. The window must still claim the tap
// while it is open, and let go of it once closed, or the player would be stuck with a message or
// with dead controls.
TEST(MessageActions, TheSecondStageIsTappedAwayAfterTheHeroHasLeftTheAimPoint) {
    aim_ride r;
    r.enter("bomb_aiming");
    message* M = G::get(&G::MESSAGE);
    M->show("mnl_aim_point_trigged");
    ASSERT_EQ(M->current->name, "mnl_aim_point_trigged");
    r.hero->aimpoint = nullptr;  // the aim point has gone by
    EXPECT_TRUE(r.PL->msg_aim_manual()) << "the window answers for itself";
    M->press_this();
    EXPECT_FALSE(window_on()) << "the tap closes the window";
    EXPECT_FALSE(r.PL->msg_aim_manual()) << "and a closed window holds nothing back";
    M->current = nullptr;
}

TEST(MessageActions, TheShopGuideWaitsAfterTheShowAndShowsThePerkPackOnlyWhenItIsThere) {
    ride_world r;
    step_shower s;
    MA_mnl_helper helper;
    message* M = G::get(&G::MESSAGE);
    nui* ui = G::get(&G::NUI);
    ui->show_group("game");
    s.show("item_in_shop", {}, {rec(&helper, "cutscene_show_item_in_shop")});
    // Sets the time since the show by hand, a tenth of a second under the limit, instead of
    // running 84 frames.
    M->showen_timer = 1.4f;
    M->press_this();
    EXPECT_TRUE(window_on()) << "pressed within 1.5 s of the show";

    // The perk guide: no sub-shop, a list too short, an item that is no pack, then the pack.
    nui_shop* shop = G::get(&G::SHOP);
    // The shop is about to point at a list and items that live on this test's stack, so its own
    // sub-shops are kept and put back at the end, before those objects go.
    const auto saved = shop->subshop;
    items_shop_group list;
    item plain;
    item_perk_shop pack;
    // Three blank entries, of which only the one at index 2, where the perk guide looks, gets a
    // list.
    shop->subshop.assign(3, {});
    shop->subshop[2].ITEMS_SG = &list;
    shop->pregold_item = nullptr;
    step_record perks = rec(&helper, "mnl_use_perks_02");
    // Tries the guide with 0, 1, 2, 3 and 4 items, adding one after each try. The list therefore
    // holds five plain items when the loop ends, and the call after it tests a long enough list
    // with the wrong kind of item.
    for (size_t n = 0; n < 5; ++n) {
        helper.button_action(perks);
        EXPECT_EQ(shop->pregold_item, nullptr) << n << " items";
        list.ITEMS.push_back(&plain);
    }
    helper.button_action(perks);
    EXPECT_EQ(shop->pregold_item, nullptr) << "the fifth item is no pack";
    // Only the fifth item, index 4, is changed to a pack, so the guide must look at exactly that
    // place and check the item's type.
    list.ITEMS[4] = &pack;
    helper.button_action(perks);
    EXPECT_EQ(shop->pregold_item, &pack);
    // The inspector is optional in the scene; where there is one it has to show the same pack as
    // the shop.
    if (shop->SUBSHOP_ITEM_INSPECTOR) { EXPECT_EQ(shop->SUBSHOP_ITEM_INSPECTOR->cur_item, &pack); }
    shop->subshop = saved;
    shop->pregold_item = nullptr;
}
