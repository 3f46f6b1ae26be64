// The shop on the shipped game scene: lookups by template and asset name, open and locked
// selections with their messages and look, visits that rebuild the hero only on a change, the
// request shown once, the pop-in, the bike list by level, the pre-gold memory and the race route
// of the place menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/symbols.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_event_race.h"
#include "game/story/s_main.h"
#include "game/story/special_place_slider.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

namespace {

struct shop_world : ride_testing::ride_world {
    // The base class is built before these members, so g can already be used in their
    // initialisers.
    nui_shop* shop = g->SHOP.get();
    game_state* gs = g->GSTATE.get();
    message* msg = g->MESSAGE.get();
    std::vector<std::unique_ptr<message_window>> presets;  // the three lock messages, as fixtures

    shop_world() {
        for (const char* name : {"shop_coin_lock", "shop_story_lock", "shop_gift_lock"}) {
            // The message's list gets plain pointers and presets keeps ownership, so the entries
            // must leave that list before presets is destroyed.
            presets.push_back(std::make_unique<message_window>());
            presets.back()->name = name;
            msg->msg_presets.push_back(presets.back().get());
        }
    }
    // This body runs before the members are destroyed. The fixtures are taken out of the message's
    // list and current is cleared while they still exist, since either could otherwise point at a
    // freed window.
    ~shop_world() {
        for (auto& p : presets) std::erase(msg->msg_presets, p.get());
        msg->current = nullptr;
        if (msg->GO) msg->GO->setActive(false);
    }
    // Tests change these assets directly, for example by setting open, and put the old values back
    // by hand before they end.
    item* it(const std::string& name) { return content.asset<item>(name); }
    // The frame after the group change lets the shop react to it, so a test can look at the models
    // and the sub-shop straight away.
    void open_shop() {
        g->NUI->show_group("shop");
        step();
    }
    void leave_shop() {
        g->NUI->show_group("game");
        step();
    }
    // Inspects the item of that asset name in the current sub-shop, as the wheel does.
    void select(const std::string& name) {
        // The index is looked up at the time of the call, because prepare_bike_list reorders the
        // bikes. The first match is selected and ends the search; a name that is not in the
        // current sub-shop fails the test and selects nothing.
        const std::vector<item*>& items = shop->cur_subshop->ITEMS_SG->ITEMS;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i]->name == name) return shop->set_subshop_inspected_item(i);
        ADD_FAILURE() << name << " is not in " << shop->cur_subshop_name();
    }
    bool window_shown() const { return msg->GO && msg->GO->activeSelf(); }
    // "(hidden)" matches none of the preset names, so a single comparison checks both that the
    // window is visible and which message it holds.
    std::string preset_shown() const { return window_shown() && msg->current ? msg->current->name : "(hidden)"; }
    // Compares material pointers, and one material other than unavailable_mat is enough for false.
    // A model without mesh renderers counts as unavailable.
    bool looks_unavailable(eng::GameObject* model) const {
        for (eng::MeshRenderer* mr : model->getComponentsInChildren<eng::MeshRenderer>())
            for (eng::Material* m : mr->sharedMaterials())
                if (m != shop->unavailable_mat) return false;
        return true;
    }
};

}  // namespace

TEST(ShopShowroom, LookupsGoByTemplateOrAssetNameAndTakeTheFirstSubShop) {
    shop_world w;
    nui_shop* shop = w.shop;
    EXPECT_EQ(shop->item_by_name("bike_dune"), w.it("bike_dune"));
    EXPECT_EQ(shop->item_by_name("no_such_template"), nullptr);
    // ips_by_name has two ways to return null: no item has the name, or the item found is not a
    // perk pack.
    EXPECT_EQ(shop->ips_by_name("perk_pack_speed"), w.it("perk_pack_speed")->is_perk_shop());
    EXPECT_EQ(shop->ips_by_name("bike_dune"), nullptr) << "a bike is no perk pack even though it exists";
    EXPECT_EQ(shop->ips_by_name("no_such_pack"), nullptr);

    // The same bike in the riders' list as well: the first sub-shop holding it is opened.
    w.open_shop();
    items_shop_group* riders = shop->subshop[0].ITEMS_SG;
    // The bike now stands in the lists at indexes 0 and 1. The search goes from the front, so the
    // riders' sub-shop opens although the bike belongs to the other one.
    riders->ITEMS.push_back(w.it("bike_dune"));
    shop->show_item_by_name("bike_dune");
    EXPECT_EQ(shop->cur_subshop_name(), "subshop_char");
    EXPECT_EQ(shop->inspected_item, w.it("bike_dune"));
    // The extra entry is removed again, so the riders' list is as it was before the next lookup.
    riders->ITEMS.pop_back();

    shop->show_item_by_name("no_such_item");
    EXPECT_EQ(shop->cur_subshop_name(), "subshop_char") << "an unknown name opens nothing";
}

TEST(ShopShowroom, AnOpenBikeIsEquippedAtOnceALockedOneShowsWhyAndLooksUnavailable) {
    shop_world w;
    w.it("bike_hornet")->open = true;
    w.open_shop();
    nui_shop* shop = w.shop;
    ASSERT_EQ(shop->cur_subshop_name(), "subshop_bike");
    EXPECT_EQ(shop->shop_bike->name, "bike_rover");
    EXPECT_FALSE(w.window_shown());

    // The shop's model and the equipped bike part ways here: shop_bike shows the locked bike,
    // while cur_bike in the game state stays on the rover.
    w.select("bike_dune");  // coin-locked: price 600
    EXPECT_EQ(w.preset_shown(), "shop_coin_lock");
    EXPECT_EQ(w.gs->cur_bike->name, "bike_rover") << "a locked bike is not equipped";
    EXPECT_TRUE(w.looks_unavailable(shop->shop_bike.get()));
    EXPECT_EQ(w.msg->TXT->color, shop->cur_subshop->COLOR);

    // An open bike goes the other way: the lock window closes, the bike is equipped without a
    // further press and its model keeps its own materials.
    w.select("bike_hornet");  // open
    EXPECT_FALSE(w.window_shown());
    EXPECT_EQ(w.gs->cur_bike->name, "bike_hornet");
    EXPECT_FALSE(w.looks_unavailable(shop->shop_bike.get()));
    w.it("bike_hornet")->open = false;
    // cur_bike holds the item's prefab, not the item or the model standing in the shop, so the
    // prefab is what has to be put back.
    w.gs->cur_bike = w.it("bike_rover")->prefab;
}

TEST(ShopShowroom, TheLockMessageFollowsPriceThenStoryThenGift) {
    struct row {
        const char* subshop;
        const char* item;
        const char* preset;
    };
    // The rows cover the order of the checks. bike_raven is the telling one: it has both locks,
    // and the coin message must win over the story message.
    const std::vector<row> rows = {
        {"subshop_bike", "bike_dune", "shop_coin_lock"},     // priced
        {"subshop_bike", "bike_raven", "shop_coin_lock"},    // priced and story-locked: the price wins
        {"subshop_char", "biker_ghost", "shop_story_lock"},  // story-locked without a price
        {"subshop_bike", "bike_hornet", "shop_gift_lock"},   // neither: a gift
        {"subshop_gun", "gun_carbine", "shop_coin_lock"},
    };
    shop_world w;
    w.open_shop();
    for (const row& r : rows) {
        // select searches just the current sub-shop, so the row's sub-shop has to be opened first.
        w.shop->start_subshop(r.subshop);
        w.select(r.item);
        EXPECT_EQ(w.preset_shown(), r.preset) << r.item;
    }
    // A price of 0 does not count as a coin lock.
    coinprice* saved = w.it("biker_ghost")->coin_price;
    w.it("biker_ghost")->coin_price = w.it("bike_rover")->coin_price;  // none
    // The last row left the gun sub-shop open, so the riders' one is opened again before
    // biker_ghost can be selected.
    w.shop->start_subshop("subshop_char");
    w.select("biker_ghost");
    EXPECT_EQ(w.preset_shown(), "shop_story_lock");
    w.it("biker_ghost")->coin_price = saved;
}

TEST(ShopShowroom, TwoPricedBikesInARowOnlyChangeTheCoinLockText) {
    shop_world w;
    w.open_shop();
    w.select("bike_dune");
    ASSERT_EQ(w.preset_shown(), "shop_coin_lock");
    // Ten frames move the window's phase above zero, so showing the window anew would be visible
    // as a changed phase.
    w.step(10);
    const float phase = w.msg->show_phase;
    ASSERT_GT(phase, 0.0f);
    w.select("bike_raven");
    EXPECT_EQ(w.preset_shown(), "shop_coin_lock");
    // No frame runs between the two selections, so the phase can be compared exactly.
    EXPECT_EQ(w.msg->show_phase, phase) << "the window was not shown anew";
    // The text is the coin symbol followed directly by the price, here the 1500 of bike_raven,
    // which shows that the text was replaced although the window was not.
    EXPECT_EQ(w.msg->TXT->text, w.g->SYM->coin + "1500");
}

TEST(ShopShowroom, ChangingSubShopOnALockedModelPutsTheCurrentOneBack) {
    shop_world w;
    w.open_shop();
    w.select("bike_dune");
    ASSERT_EQ(w.shop->shop_bike->name, "bike_dune");
    // Leaving a sub-shop drops a locked selection: the model goes back to the equipped bike and
    // the lock message is hidden.
    w.shop->start_subshop("subshop_char");
    EXPECT_EQ(w.shop->shop_bike->name, "bike_rover");
    EXPECT_FALSE(w.window_shown());

    w.shop->start_subshop("subshop_gun");
    w.select("gun_carbine");
    w.shop->start_subshop("subshop_bike");
    // The same rule for guns. The equipped revolver replaces the carbine and must also hang under
    // the rider's gun_root again, not stay where guns are inspected.
    EXPECT_EQ(w.shop->shop_gun->name, "gun_revolver");
    biker* rider = w.shop->shop_biker->getComponent<biker>();
    EXPECT_EQ(w.shop->shop_gun->transform()->parent(), rider->gun_root.get()) << "back on the rider";
}

TEST(ShopShowroom, LeavingRebuildsTheHeroOnlyWhenAnotherItemWasChosen) {
    shop_world w;
    w.open_shop();
    // The hero is told apart by address. An unchanged address after the visit means that no
    // rebuild took place.
    biker* hero = w.PL->bikerS.get();
    ASSERT_NE(hero, nullptr);
    w.leave_shop();
    EXPECT_EQ(w.PL->bikerS.get(), hero) << "nothing changed: the same hero rides on";
    EXPECT_EQ(w.shop->shop_bike.get(), nullptr) << "the models are gone";
    EXPECT_FALSE(w.shop->preracing_mode);

    w.it("bike_hornet")->open = true;
    w.open_shop();
    // Read again after the shop opened, so the comparison covers this visit alone. The old pointer
    // is just compared afterwards and not followed, as the hero it named may be gone.
    hero = w.PL->bikerS.get();
    w.select("bike_hornet");
    w.leave_shop();
    ASSERT_NE(w.PL->bikerS.get(), nullptr);
    EXPECT_NE(w.PL->bikerS.get(), hero);
    EXPECT_EQ(w.PL->bikerS->BIKE->gameObject()->name, "bike_hornet");
    w.it("bike_hornet")->open = false;
    w.gs->cur_bike = w.it("bike_rover")->prefab;
}

TEST(ShopShowroom, ARequestedItemIsShownOnce) {
    shop_world w;
    // The request is set before the shop opens. Opening shows the gun's sub-shop on that gun and
    // empties the request, so the second visit starts on the bikes with the revolver again.
    w.shop->request_on_start = "gun_sawed_off";
    w.open_shop();
    EXPECT_EQ(w.shop->cur_subshop_name(), "subshop_gun");
    EXPECT_EQ(w.shop->shop_gun->name, "gun_sawed_off");
    EXPECT_TRUE(w.shop->request_on_start.empty());
    w.leave_shop();
    w.open_shop();
    EXPECT_EQ(w.shop->cur_subshop_name(), "subshop_bike");
    EXPECT_EQ(w.shop->shop_gun->name, "gun_revolver");
}

TEST(ShopShowroom, ANewModelPopsInAlongTheCurvesOverAQuarterSecond) {
    shop_world w;
    w.open_shop();
    w.select("bike_raven");
    nui_shop* shop = w.shop;
    eng::Transform* t = shop->shop_bike->transform();
    const float dt = 1.0f / 60.0f;
    for (int frame = 1; frame <= 20; ++frame) {
        w.step(1, dt);
        // The value falls from 1 to 0 at 4 per second: 0.933 after the first frame and 0 at frame
        // 15. Frames 16 to 20 check that it stays at 0 and does not go negative.
        const float s = std::max(0.0f, 1.0f - 4 * dt * frame);
        EXPECT_NEAR(shop->bike_scale, s, 1e-4f) << frame;
        // The curves are read at the falling bike_scale, so they run from their end at 1 back to
        // 0, and their value is added to a scale of 1.
        EXPECT_NEAR(t->localScale().x, 1 + shop->xz_scale.evaluate(shop->bike_scale), 1e-4f) << frame;
        EXPECT_NEAR(t->localScale().y, 1 + shop->y_scale.evaluate(shop->bike_scale), 1e-4f) << frame;
    }
    EXPECT_EQ(shop->bike_scale, 0.0f);
    EXPECT_NEAR(t->localScale().x, 1 + shop->xz_scale.evaluate(0), 1e-5f);
}

TEST(ShopShowroom, BikesAreOrderedAndGroupedByTheirRoundedSpeed) {
    struct row {
        std::vector<float> speeds;
        std::vector<int> order;                // authored indices kept, by level
        std::vector<std::vector<int>> groups;  // authored indices per group
    };
    // Group k holds the bikes of level k + 1. In the first row the speeds 3, 1, 2, 1 give the
    // order 1, 3, 2, 0: the two bikes of level 1 keep their authored order. An empty list still
    // gets one empty group.
    const std::vector<row> rows = {
        {{3, 1, 2, 1}, {1, 3, 2, 0}, {{1, 3}, {2}, {0}, {}}},
        {{1, 2, 5}, {0, 1}, {{0}, {1}, {}}},  // level 5 is beyond the three bikes: dropped
        {{1.5f, 2.5f, 0.4f}, {0, 1}, {{}, {0, 1}, {}}},  // halves go to the even level; 0 is dropped
        {{}, {}, {{}}},
    };
    shop_world w;
    items_shop_group* bikes = w.shop->subshop[1].ITEMS_SG;
    // A full copy of the group, items and level groups alike, because every row below overwrites
    // both.
    const items_shop_group saved = *bikes;
    for (const row& r : rows) {
        std::vector<std::unique_ptr<item>> items;
        std::vector<std::unique_ptr<property>> speeds;
        std::vector<eng::GameObject*> models;
        // Cleared first, since the items of the previous row were freed at the end of its pass and
        // the list still points at them.
        bikes->ITEMS.clear();
        for (float speed : r.speeds) {
            eng::GameObject* m = w.world.createObject("bike_" + std::to_string(items.size()));
            // The speed is reached from the item through its prefab's properties, under the
            // set_name "speed". PROPS gets plain pointers, so the vector here keeps the properties
            // alive while the list is prepared.
            speeds.push_back(std::make_unique<property>());
            speeds.back()->set_name = "speed";
            speeds.back()->count = speed;
            m->addComponent<properties>()->PROPS = {speeds.back().get()};
            items.push_back(std::make_unique<item>());
            items.back()->prefab = m;
            bikes->ITEMS.push_back(items.back().get());
            models.push_back(m);
        }
        w.shop->prepare_bike_list();
        std::vector<item*> order, group;
        for (int i : r.order) order.push_back(items[i].get());
        EXPECT_EQ(bikes->ITEMS, order);
        ASSERT_EQ(bikes->groups.size(), r.groups.size());
        for (size_t k = 0; k < r.groups.size(); ++k) {
            group.clear();
            for (int i : r.groups[k]) group.push_back(items[i].get());
            EXPECT_EQ(bikes->groups[k].ITEMS, group) << "group " << k;
        }
        // The next row uses the names bike_0, bike_1 and so on again, so this row's models are
        // removed from the world.
        for (eng::GameObject* m : models) w.world.destroy(m);
    }
    *bikes = saved;
}

TEST(ShopShowroom, ThePreGoldMemoryHoldsAnItemOrAnAmountAndItsButtonShowsTheItem) {
    shop_world w;
    nui_shop* shop = w.shop;
    shop->set_pregold_item(w.it("bike_dune"));
    // The memory has one place: storing the amount 40 drops the bike stored just before.
    shop->set_pregold_coinprice_value(40);
    EXPECT_EQ(shop->get_pregold_item(), nullptr);
    EXPECT_EQ(shop->get_pregold_coinprice_value(), 40);

    // In the shop a remembered bike opens the bike sub-shop on it.
    w.open_shop();
    // Another sub-shop is opened first, so that the button has to switch to the bikes. The bike is
    // stored again because the amount had replaced it.
    shop->start_subshop("subshop_gun");
    shop->set_pregold_item(w.it("bike_dune"));
    shop->press_pregold_item_BTN();
    EXPECT_EQ(shop->cur_subshop_name(), "subshop_bike");
    EXPECT_EQ(shop->shop_bike->name, "bike_dune");
    EXPECT_EQ(shop->get_pregold_item(), w.it("bike_dune")) << "the memory stays";
    w.leave_shop();

    // Outside the shop a remembered pack goes to the perk-shop inspector; a bike shows nothing.
    eng::GameObject* panel = w.world.createObject("inspector");
    // A bare inspector takes the place of the shop's own. Its cur_item starts out null, which
    // makes it plain whether a press showed anything.
    auto* inspector = panel->addComponent<nui_subshop_item_inspector>();
    shop->SUBSHOP_ITEM_INSPECTOR = inspector;
    // The bike is still remembered from the part above, but now the game screen is open, so the
    // press must leave the inspector alone.
    shop->press_pregold_item_BTN();
    EXPECT_EQ(inspector->cur_item, nullptr);
    item_perk_shop* pack = w.it("perk_pack_life")->is_perk_shop();
    shop->set_pregold_item(pack);
    shop->press_pregold_item_BTN();
    EXPECT_EQ(inspector->cur_item, pack);
    shop->SUBSHOP_ITEM_INSPECTOR = nullptr;
    shop->set_clear_pregold();
}

TEST(ShopShowroom, AnItemOfThePerkSubShopThatIsNoPackIsIgnored) {
    shop_world w;
    eng::GameObject* panel = w.world.createObject("inspector");
    auto* inspector = panel->addComponent<nui_subshop_item_inspector>();
    w.shop->SUBSHOP_ITEM_INSPECTOR = inspector;
    w.open_shop();
    w.shop->start_subshop("subshop_perks");
    items_shop_group* perks = w.shop->cur_subshop->ITEMS_SG;
    // The bike is added to the perk list so that select can find it there. It is no pack, so the
    // inspector must keep the last pack instead of being emptied.
    perks->ITEMS.push_back(w.it("bike_dune"));
    w.select("perk_pack_speed");
    EXPECT_EQ(inspector->cur_item, w.it("perk_pack_speed")->is_perk_shop());
    w.select("bike_dune");
    EXPECT_EQ(inspector->cur_item, w.it("perk_pack_speed")->is_perk_shop()) << "still the last pack";
    // A null pack is ignored in the same way and does not clear what the inspector shows.
    w.shop->show_item_perk_shop(nullptr);
    EXPECT_EQ(inspector->cur_item, w.it("perk_pack_speed")->is_perk_shop());
    perks->ITEMS.pop_back();
    w.shop->SUBSHOP_ITEM_INSPECTOR = nullptr;
}

TEST(ShopShowroom, PropertyMarksListEachPropertyAboveZeroWithItsLevels) {
    property a, b, c;
    a.name = "bike_speed";
    a.count = 2;
    a.max_count = 3;
    b.name = "zero";
    c.name = "single";
    c.count = 1;
    c.max_count = 1;
    eng::Text txt;
    txt.text = "props";
    // Lines are added to the text already there. Speed 2 of 3 gives two plain marks and one grey
    // one. A property with a maximum of 1 gets its name and no marks, while the one left at its
    // default count and the null entry are skipped.
    nui_shop::print_props(&txt, {&a, &b, &c, nullptr});
    EXPECT_EQ(txt.text, "props\nbike_speed XX<color=#4B4B4BFF>X</color>\nsingle ");
}

TEST(ShopShowroom, ARaceFromThePlaceMenuOpensThePreRaceShopOnABikeOfTheSpeedLimit) {
    struct row {
        int limit;
        const char* open_too;  // another open bike, or none
        const char* shown;
    };
    // hornet and dune both have level 2. With neither open the last one, hornet, is shown; opening
    // dune makes it the first open one and it wins. At limit 1 the current rover already fits, so
    // nothing is searched for.
    const std::vector<row> rows = {
        {1, nullptr, "bike_rover"},      // the current bike has the level
        {2, nullptr, "bike_hornet"},     // none of level 2 is open: the last of them
        {2, "bike_hornet", "bike_hornet"},
        {2, "bike_dune", "bike_dune"},   // the first open one
        {3, nullptr, "bike_raven"},
        {5, nullptr, "bike_rover"},      // no bike of that level: the current one
    };
    for (const row& r : rows) {
        shop_world w;
        w.g->NUI->show_group("special_place");
        auto* race = dynamic_cast<s_event_race*>(w.content.asset<s_event>("race_story"));
        ASSERT_NE(race, nullptr);
        // The speed limit reaches the race through the race_lvl stat, so it must be set before the
        // trip starts.
        w.gs->set_stat_count("race_lvl", static_cast<float>(r.limit));
        if (r.open_too) w.it(r.open_too)->open = true;
        special_place_slider* menu = w.g->SPSLIDER.get();
        // The new button is added at the end of the list, which is why the last one is selected
        // before the trip is started.
        menu->add_btn(race);
        menu->manual_select_cur_btn(menu->btns.back().get(), true);
        menu->start_roadtrip();
        // These three checks run before a frame passes: the bike is already chosen and the shop is
        // in pre-race mode, but the race has not become the current event.
        EXPECT_TRUE(w.shop->preracing_mode) << r.limit;
        EXPECT_EQ(w.shop->request_on_start, r.shown) << r.limit;
        EXPECT_NE(w.g->EVENT->current, race) << "the race waits for the shop";
        // The switch to the shop may take some frames. The limit of 120 ends the loop if it never
        // happens, and the next check then reports it.
        for (int i = 0; i < 120 && w.g->NUI->cur_group != "shop"; ++i) w.step();
        EXPECT_EQ(w.g->NUI->cur_group, "shop");
        EXPECT_EQ(w.shop->shop_bike->name, r.shown);
        if (r.open_too) w.it(r.open_too)->open = false;
    }
}

TEST(ShopShowroom, DraggingTurnsTheBikeAndLettingGoSnapsTheHandleBackWhileTheTurnDies) {
    shop_world w;
    w.open_shop();
    nui_shop* shop = w.shop;
    ASSERT_NE(shop->rotator.get(), nullptr);
    eng::Transform* bike_t = shop->shop_bike->transform();
    const eng::Quat rest = bike_t->rotation();
    // Queued input is taken up by the following frame, so the press is in effect before the handle
    // starts to move.
    eng::Input::queue(eng::InputEvent::mouseButton(0, true, {640, 360}));
    w.step();
    for (int i = 1; i <= 10; ++i) {  // the handle moves 8 units to the left each frame
        // The position is absolute, -8, -16 and so on, so each frame sees a move of 8 units from
        // the remembered place. Were that place not updated, the measured move would grow from
        // frame to frame.
        shop->rotator->setLocalPosition({-8.0f * i, 0, 0});
        w.step();
        EXPECT_EQ(shop->rotator_old_pos, -8.0f * i) << "held: the handle's place is remembered";
    }
    EXPECT_GT(shop->rotator_cof, 0.0f);
    EXPECT_GT(eng::Quat::angle(rest, bike_t->rotation()), 1.0f) << "the bike turned";

    eng::Input::queue(eng::InputEvent::mouseButton(0, false, {640, 360}));
    w.step();
    // The handle and its remembered place both return to 0 in the same frame, so the jump back
    // leaves no difference between them that could count as a drag.
    EXPECT_EQ(shop->rotator->localPosition().x, 0.0f);
    EXPECT_EQ(shop->rotator_old_pos, 0.0f);
    float last = shop->rotator_cof;
    for (int i = 0; i < 60; ++i) {
        w.step();
        // Compares sizes, so the direction of the turn does not matter. The small allowance lets
        // the check pass once the turn has reached 0 and can shrink no further.
        EXPECT_LT(std::abs(shop->rotator_cof), std::abs(last) + 1e-6f);
        last = shop->rotator_cof;
    }
    EXPECT_LT(std::abs(last), 0.01f) << "the turn dies away";
}
