// A won race's prize opened on the cut-scene stage: the reward items in list order, then the box
// of three surprises and its new countdown, the poses of the copies and the booking of the prize.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/screens/prize_dummy.h"
#include "game/shop/item.h"
#include "game/shop/items_race_rewards.h"
#include "game/shop/nui_shop.h"
#include "game/story/s_main.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "tests/game/player/ride_world.h"

namespace {

// The shipped game scene with an empty stage of the test's own and the shipped race rewards.
struct prize_stage {
    ride_testing::ride_world r;
    nui_special_place_cutscene* p = nullptr;
    items_race_rewards* R = nullptr;
    game_state* gs = nullptr;

    prize_stage() {
        p = r.g->NUIplacecutscene.get();
        p->root = r.world.createObject("test_stage")->transform();
        p->obj_all.clear();
        p->obj_horizontal.clear();
        p->obj_vertical.clear();
        R = G::get(&G::STORY)->race_rewards;
        gs = G::get(&G::GSTATE);
        EXPECT_NE(R, nullptr);
    }
    // What the cut-scene step does: a copy of the prize box under the stage; it opens on its start.
    void open_prize() {
        r.world.instantiate(r.content.findTemplate("prize_box"), p->root.get(), false);
        r.step();
    }
    // A dummy that never starts by itself, to call its operations directly.
    prize_dummy* idle_dummy() {
        eng::GameObject* go = r.world.createObject("idle_dummy");
        go->setActive(false);
        auto* d = go->addComponent<prize_dummy>();
        d->x3box = r.content.findTemplate("prize_x3box");
        return d;
    }
    nui_cutscene_obj* last_actor() const { return p->obj_all.empty() ? nullptr : p->obj_all.back().get(); }
    std::string last_name() const { return last_actor() ? last_actor()->gameObject()->name : "<none>"; }
};

void expect_near(eng::Vec3 a, eng::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(PrizeDummy, TwoRewardItemsInListOrderThenTheBoxOfThreeSurprisesWithANewCount) {
    prize_stage f;
    ASSERT_GE(f.R->ITEMS.size(), 3u);
    for (item* it : f.R->ITEMS) it->open = false;
    f.R->surprize_boxes_culldown = 2;
    f.gs->set_stat_count("prize", 2);
    f.gs->set_stat_count("surprize", 0);
    G::get(&G::SHOP)->request_on_start.clear();

    item* first = f.R->ITEMS[0];
    item* second = f.R->ITEMS[1];
    item* third = f.R->ITEMS[2];
    f.open_prize();
    EXPECT_TRUE(first->open);
    EXPECT_FALSE(second->open);
    EXPECT_EQ(f.R->surprize_boxes_culldown, 1);
    EXPECT_EQ(G::get(&G::SHOP)->request_on_start, first->name);
    EXPECT_EQ(f.last_name(), first->prefab->name);
    ASSERT_NE(G::get(&G::MESSAGE)->current, nullptr);
    EXPECT_EQ(G::get(&G::MESSAGE)->current->name, "cutscene_show_item_in_shop");
    EXPECT_EQ(f.gs->get_stat_count("prize"), 1);

    f.open_prize();
    EXPECT_TRUE(second->open);
    EXPECT_EQ(f.R->surprize_boxes_culldown, 0);
    EXPECT_EQ(G::get(&G::SHOP)->request_on_start, second->name);
    EXPECT_EQ(f.last_name(), second->prefab->name);

    // The countdown is out: the box, though an item is still to be had. The menu offers no
    // prize at 0, but one opened anyway still opens and takes the count below 0.
    f.open_prize();
    EXPECT_FALSE(third->open);
    EXPECT_EQ(f.gs->get_stat_count("surprize"), 3);
    EXPECT_GE(f.R->surprize_boxes_culldown, 1);
    EXPECT_LE(f.R->surprize_boxes_culldown, 3);
    EXPECT_EQ(f.last_name(), "prize_x3box");
    EXPECT_EQ(G::get(&G::SHOP)->request_on_start, second->name) << "the box asks the shop for nothing";
    EXPECT_EQ(f.gs->get_stat_count("prize"), -1);

    // Each opening saved the whole progress.
    EXPECT_EQ(OrvoPrefs::GetInt("surprize_boxes_culldown"), f.R->surprize_boxes_culldown);
    EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_prize"), -1);
    EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_surprize"), 3);
    EXPECT_EQ(OrvoPrefs::GetInt("subshop_bike_" + first->name) + OrvoPrefs::GetInt("subshop_char_" + first->name) +
                  OrvoPrefs::GetInt("subshop_gun_" + first->name),
              1);
}

TEST(PrizeDummy, WithEveryItemOpenAPositiveCountIsStillUsedAndTheBoxComes) {
    prize_stage f;
    for (item* it : f.R->ITEMS) it->open = true;
    f.R->surprize_boxes_culldown = 2;
    f.gs->set_stat_count("prize", 1);
    f.gs->set_stat_count("surprize", 1);
    G::get(&G::SHOP)->request_on_start = "untouched";

    eng::Random::seed(7);
    f.open_prize();
    EXPECT_EQ(f.gs->get_stat_count("surprize"), 4);
    EXPECT_EQ(f.gs->get_stat_count("prize"), 0);
    EXPECT_EQ(f.last_name(), "prize_x3box");
    EXPECT_EQ(G::get(&G::SHOP)->request_on_start, "untouched");
    EXPECT_GE(f.R->surprize_boxes_culldown, 1);
    EXPECT_LE(f.R->surprize_boxes_culldown, 3);

    // The new count is any of 1, 2 and 3, and nothing else.
    prize_dummy* d = f.idle_dummy();
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        d->add_x3box();
        seen.insert(f.R->surprize_boxes_culldown);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(PrizeDummy, TheCopyRisesFromTheBottomRowPosedByItsKind) {
    struct row {
        const char* tpl;
        eng::Vec3 scale;
        eng::Vec3 euler;
        eng::Vec3 pos;    // the place it rises to
        eng::Vec3 start;  // where it starts
    };
    const row rows[] = {
        {"bike_raven", {1.4f, 1.4f, 1.4f}, {0, 55, 0}, {-0.1f, 0.05f, 0.14f}, {0, -4, 0}},
        {"biker_ghost", {1.075f, 1.075f, 1.075f}, {0, -16, 0}, {0, 0, 0}, {0, -4, 0}},
        {"gun_carbine", {2.25f, 2.25f, 2.25f}, {-91, 76, -288}, {0, 0.275f, 0.5f}, {0, 0.275f - 2.4f, 0.5f}},
        {"prize_x3box", {1, 1, 1}, {0, 50, 0}, {0, 0, 0}, {0, -4, 0}},
    };
    for (const row& w : rows) {
        SCOPED_TRACE(w.tpl);
        prize_stage f;
        f.gs->set_stat_count("prize", 1);
        f.idle_dummy()->openGO(f.r.content.findTemplate(w.tpl));

        nui_cutscene_obj* a = f.last_actor();
        ASSERT_NE(a, nullptr);
        eng::Transform* T = a->transform();
        EXPECT_EQ(T->parent(), f.p->root.get());
        EXPECT_EQ(a->gameObject()->name, w.tpl);
        EXPECT_EQ(a->y_side, -1);
        EXPECT_EQ(a->x_side, 0);
        EXPECT_EQ(a->ang, 0);
        EXPECT_EQ(a->ang_go, 0);
        EXPECT_EQ(a->TR.get(), T);
        ASSERT_EQ(f.p->obj_vertical.size(), 1u);
        EXPECT_EQ(f.p->obj_vertical[0].get(), a);
        expect_near(T->localScale(), w.scale, "scale");
        EXPECT_LT(eng::Quat::angle(T->localRotation(), eng::Quat::euler(w.euler)), 0.01f);
        expect_near(a->POS, w.pos, "target");
        expect_near(T->localPosition(), w.start, "start");
        EXPECT_EQ(f.gs->get_stat_count("prize"), 0);

        // Inert as a showcase: no riding bike, a gun's muzzle hidden.
        if (bike* b = a->gameObject()->getComponent<bike>()) {
            EXPECT_FALSE(b->enabled());
        }
        if (a->gameObject()->getComponent<gun_props>()) {
            EXPECT_FALSE(T->child(0)->gameObject()->activeSelf());
        }

        // The stage lifts it into its place.
        f.r.step(90);
        expect_near(T->localPosition(), w.pos, "risen");
    }
}

TEST(PrizeDummy, WithoutAModelOrAStageThePrizeIsStillBooked) {
    prize_stage f;
    f.gs->set_stat_count("prize", 2);
    f.idle_dummy()->openGO(nullptr);
    EXPECT_TRUE(f.p->obj_all.empty());
    EXPECT_EQ(f.gs->get_stat_count("prize"), 1);

    f.p->root = nullptr;
    f.idle_dummy()->openGO(f.r.content.findTemplate("prize_x3box"));
    EXPECT_TRUE(f.p->obj_all.empty());
    EXPECT_EQ(f.gs->get_stat_count("prize"), 0);
}
