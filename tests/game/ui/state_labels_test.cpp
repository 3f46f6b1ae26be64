// The state labels of the shipped scene: each print kind's text for its step, with the shop's
// showroom, the arcade and the events set up as fixtures; the labels' joining of their steps,
// their registration with the player while enabled, and the updater.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/symbols.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/coinprice.h"
#include "game/shop/nui_shop.h"
#include "game/story/arcade.h"
#include "game/story/challenge.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/special_place_slider.h"
#include "game/ui/nui.h"
#include "game/ui/NPSC_kinds.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_pl_state_controller_action.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/ui/nui_pl_state_updater.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"
#include "tests/support/TestWorld.h"

using ride_testing::ride_world;
using step_t = nui_pl_state_controller_v2::_prints;

namespace {

// A property made for a fixture, named as the game looks it up.
std::unique_ptr<property> make_prop(const std::string& name, float count, float max = 10) {
    // The caller owns the property. Property lists in these tests hold plain pointers to it, so
    // the returned pointer has to be kept until the last print that reads it.
    auto p = std::make_unique<property>();
    p->name = p->set_name = name;
    p->count = count;
    p->max_count = max;
    return p;
}

// The ride world with the shop, symbols, screens and game state at hand. Tests change these shared
// objects directly and then ask a print kind for its text, mostly without any label in between.
struct labels_world : ride_world {
    labels_world() {
        sym = G::get(&G::SYM);
        ui = G::get(&G::NUI);
        shop = G::get(&G::SHOP);
        gs = G::get(&G::GSTATE);
    }
    // The text kind `name` prints for step `p`.
    std::string print(const std::string& name, step_t p = {}) {
        // The step is taken by value, so setting its kind leaves the caller's step untouched and
        // one step can be printed by several kinds.
        p.NPSC = content.asset<nui_pl_state_controller_action>("npsc_" + name);
        EXPECT_NE(p.NPSC, nullptr) << name;
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing kind
        // yields a marker text that fails the caller's comparison instead of a null call.
        return p.NPSC ? p.NPSC->NPSC_print(p) : "<no kind " + name + ">";
    }
    // Fills the four general parameters; their meaning depends on the kind that prints the step.
    // The other fields, such as COINPRICE, keep their defaults.
    static step_t with(bool b1, bool b2 = false, const std::string& s = "", int i = 0) {
        step_t p;
        p.BOOL1 = b1;
        p.BOOL2 = b2;
        p.STR1 = s;
        p.INT1 = i;
        return p;
    }
    // An object of the world carrying a property list of the given fixture properties.
    eng::GameObject* with_props(const std::string& name, std::vector<property*> props) {
        eng::GameObject* go = world.createObject(name);
        // The vector is moved in but the properties it points to are not: they remain with the
        // test and must outlive the prints.
        go->addComponent<properties>()->PROPS = std::move(props);
        return go;
    }
    eng::GameObject* gun_model(const std::string& name, std::vector<gun_props::_prop> props) {
        eng::GameObject* go = world.createObject(name);
        // Entries are name and count pairs whose order is kept, so a test may later change one by
        // its index.
        go->addComponent<gun_props>()->prop = std::move(props);
        return go;
    }
    const symbols* sym = nullptr;
    nui* ui = nullptr;
    nui_shop* shop = nullptr;
    game_state* gs = nullptr;
};

}  // namespace

TEST(StateLabels, TheTextKindsPrintTheirParameters) {
    labels_world r;
    coinprice price;
    price.value = 250;
    step_t priced;
    // The step stores the address of a local, so the price has to stay in scope while the cases
    // are printed.
    priced.COINPRICE = &price;
    struct Case {
        const char* kind;
        step_t p;
        std::string want;
    };
    // BOOL1 turns size and color into their closing tags and makes lable look its string up, with
    // a "$" in front when no text is found. For space, 1 to 19 give that many blanks, while 0, -3
    // and 20 all give 20.
    const Case cases[] = {
        {"size", labels_world::with(false, false, "", 30), "<size=30>"},
        {"size", labels_world::with(true, false, "", 30), "</size>"},
        {"color", labels_world::with(false, false, "A141E1FF"), "<color=#A141E1FF>"},
        {"color", labels_world::with(true, false, "A141E1FF"), "</color>"},
        {"space", labels_world::with(false, false, "", 0), std::string(20, ' ')},
        {"space", labels_world::with(false, false, "", 19), std::string(19, ' ')},
        {"space", labels_world::with(false, false, "", 1), " "},
        {"space", labels_world::with(false, false, "", -3), std::string(20, ' ')},
        {"space", labels_world::with(false, false, "", 20), std::string(20, ' ')},
        {"return", {}, "\n"},
        {"perk", {}, "\n-deleted-"},
        {"shop_items_stat", {}, "0/0"},
        {"version", {}, std::string(eng::kAppVersion)},
        {"price", {}, "-NONE-"},
        {"price", priced, "250"},
        {"lable", labels_world::with(false, false, "prop_bike_speed"), "prop_bike_speed"},
        {"lable", labels_world::with(true, false, "prop_bike_speed"), "Speed"},
        {"lable", labels_world::with(true, false, "no_such_text"), "$no_such_text"},
    };
    for (const Case& c : cases) EXPECT_EQ(r.print(c.kind, c.p), c.want) << c.kind << " " << c.p.INT1 << " " << c.p.BOOL1;
}

TEST(StateLabels, ALabelOfASizedCoinCountPrintsTheCoinGlyphAndTheCount) {
    labels_world r;
    r.gs->set_stat_count("gold", 120);
    eng::GameObject* go = r.world.createObject("coins_label");
    auto* txt = go->addComponent<eng::Text>();
    auto* label = go->addComponent<nui_pl_state_controller_v2>();
    label->TXT = txt;
    // The steps differ in their flags: open carries size 30, coins keeps BOOL1 false to get the
    // glyph, and close sets BOOL1 for the closing tag.
    step_t open = labels_world::with(false, false, "", 30), coins, close = labels_world::with(true);
    open.NPSC = r.content.asset<nui_pl_state_controller_action>("npsc_size");
    coins.NPSC = r.content.asset<nui_pl_state_controller_action>("npsc_coins");
    // One kind object serves both steps, which works because what distinguishes opening from
    // closing is stored in the step.
    close.NPSC = open.NPSC;
    label->prints = {open, coins, close};
    // Joins the prints in order: "<size=30>", then the coin glyph with "120", then "</size>".
    label->UpdateTXT();
    EXPECT_EQ(txt->text, "<size=30>" + r.sym->coin + "120</size>");
    EXPECT_EQ(r.print("coins", labels_world::with(true)), "120") << "BOOL1: the bare number";
    label->prints.clear();
    label->UpdateTXT();
    EXPECT_EQ(txt->text, "") << "no steps: the empty text";
}

TEST(StateLabels, TheHerosKindsPrintHisLivesNitroBombsAndGunLevel) {
    labels_world r;
    // The hero's real property is edited in place, so the kind reads each case as it would during
    // a ride.
    property* life = r.hero->OBJ->life_prop_ID;
    ASSERT_NE(life, nullptr);
    const symbols& s = *r.sym;
    struct LifeCase {
        // In order: current lives, ordinary maximum, extra slots above it, and progress towards
        // the next extra slot.
        float c, m, i, progress;
        std::string want;
    };
    // Lives fill the ordinary slots first and then the extra ones: 3.5 with 3 and 2 gives three
    // full, a half extra and an empty extra. A remainder of 0.3 shows as empty but 0.45 as half.
    // Progress 1, 2 and 3 add a quarter glyph, while 1.5 adds nothing.
    const LifeCase lives[] = {
        {2.5f, 3, 1, 0, s.life + s.life + s.life_half + s.proto_life_null},
        {3, 3, 0, 0, s.life + s.life + s.life},
        {2.3f, 3, 0, 0, s.life + s.life + s.life_null},
        {2.45f, 3, 0, 0, s.life + s.life + s.life_half},
        {0, 2, 0, 0, s.life_null + s.life_null},
        {3.5f, 3, 2, 0, s.life + s.life + s.life + s.proto_life_half + s.proto_life_null},
        {5, 3, 2, 2, s.life + s.life + s.life + s.life + s.life + s.proto_life_2x4},
        {3, 3, 0, 1, s.life + s.life + s.life + s.proto_life_1x4},
        {3, 3, 0, 3, s.life + s.life + s.life + s.proto_life_3x4},
        {3, 3, 0, 1.5f, s.life + s.life + s.life},
    };
    for (const LifeCase& c : lives) {
        // All four fields are set for each row because the rows share one property and would
        // otherwise inherit values from the row before.
        life->count = c.c;
        life->max_count = c.m;
        life->increase_count = c.i;
        life->auto_next_increase_cur = c.progress;
        EXPECT_EQ(r.print("lives"), c.want) << "c " << c.c << " m " << c.m << " i " << c.i << " p " << c.progress;
    }

    property* nitro = r.B->prop_nitro_ID;
    ASSERT_NE(nitro, nullptr);
    struct NitroCase {
        float count;
        bool bare;
        std::string want;
    };
    // Zero and negative amounts print nothing, not "0%". Halves go to the even number: 0.125 is
    // 12.5 and prints 12%, while 0.135 is 13.5 and prints 14%.
    const NitroCase nitros[] = {
        {0.4f, false, s.nitro_line_start + "40%"}, {0.4f, true, "40%"}, {0, false, ""},
        {-0.2f, false, ""}, {0.125f, true, "12%"}, {0.135f, true, "14%"}, {1, true, "100%"},
    };
    for (const NitroCase& c : nitros) {
        nitro->count = c.count;
        EXPECT_EQ(r.print("nitro", labels_world::with(c.bare)), c.want) << c.count;
    }

    property* bombs = r.hero->PROPS->GET_ID("bombs");
    ASSERT_NE(bombs, nullptr);
    // With no bombs the glyph disappears too, so the label takes up no room.
    bombs->count = 0;
    EXPECT_EQ(r.print("bombs"), "");
    bombs->count = 3;
    EXPECT_EQ(r.print("bombs"), s.bomb_count + "3");
    EXPECT_EQ(r.print("bombs", labels_world::with(true)), "3");

    // The level is asked from the gun, so the test does not depend on which upgrades the ride
    // starts with.
    const std::string level = std::to_string(r.hero->gunS->get_actual_lvl("bullets"));
    EXPECT_EQ(r.print("bullets"), s.gun_lvl + level);
    r.hero->aimpoint = r.PL->gun_aim_point;
    // Makes sure this really is the gun's aiming group, since the empty text below is meant for
    // that group and not for aim points in general.
    ASSERT_EQ(r.PL->gun_aim_point->group_name, "gun_aiming");
    EXPECT_EQ(r.print("bullets"), "") << "empty while he aims his gun";
    r.hero->aimpoint = r.PL->bomb_aim_point;
    EXPECT_EQ(r.print("bullets"), s.gun_lvl + level) << "other aim points keep it";
}

TEST(StateLabels, TheShowroomsBikeKindsPrintItsPropertiesAndLevel) {
    labels_world r;
    // These owners live until the end of the test, as the showroom bike's list refers to them by
    // plain pointer.
    auto handling = make_prop("handling", 2.5f), nitro_lvl = make_prop("nitro_lvl", 4), speed = make_prop("speed", 3);
    const std::string caption[] = {"Handling ", "Nitro ", "Speed "};
    const char* kinds[] = {"bikeHAN", "bikeNIT", "bikeSPD"};
    const char* glyphs[] = {"ϥ", "Ϧ", "Ϥ"};
    property* props[] = {handling.get(), nitro_lvl.get(), speed.get()};

    // Without a showroom bike the result must be empty for each combination of the two flags, so
    // no tag or glyph is left behind on its own.
    for (const char* k : kinds) {
        for (bool b1 : {false, true})
            for (bool b2 : {false, true}) EXPECT_EQ(r.print(k, labels_world::with(b1, b2, "A1B2C3FF")), "") << k << ": no shown bike";
    }
    r.shop->shop_bike = r.with_props("shown_bike", {handling.get(), nitro_lvl.get(), speed.get()});
    for (int k = 0; k < 3; ++k) {
        // Whole counts print without decimals: 4 and 3, but 2.5.
        const std::string count = k == 0 ? "2.5" : k == 1 ? "4" : "3";
        // BOOL2 alone selects the compact form: the glyph and the count in a fixed colour.
        EXPECT_EQ(r.print(kinds[k], labels_world::with(false, true)), std::string(glyphs[k]) + "<color=#A141E1FF>" + count + "</color>");
        // BOOL1 alone selects the bar without a caption, drawn in the step's colour. Eight digits
        // are cut to six, so "A1B2C3FF" is passed on as "A1B2C3".
        EXPECT_EQ(r.print(kinds[k], labels_world::with(true, false, "A1B2C3FF")),
                  nui_controller::draw_bike_prop_value("", props[k], "A1B2C3")) << kinds[k] << ": the bar in the first six characters";
        EXPECT_EQ(r.print(kinds[k], labels_world::with(true, false, "ABC")), nui_controller::draw_bike_prop_value("", props[k], "ABC"))
            << kinds[k] << ": a short colour is used whole";
        // With neither flag the bar comes with its caption and the default colour of
        // draw_bike_prop_value.
        EXPECT_EQ(r.print(kinds[k]), nui_controller::draw_bike_prop_value(caption[k], props[k])) << kinds[k];
    }
    // A bike is shown again, but its list is empty, so this covers a failed property lookup as
    // distinct from a missing bike.
    r.shop->shop_bike = r.with_props("bare_bike", {});
    EXPECT_EQ(r.print("bikeHAN", labels_world::with(false, true)), "") << "a bike without the property";

    const std::string lvl = std::to_string(G::get(&G::NUIcontroller)->get_bike_lvl());
    EXPECT_EQ(r.print("bikeLVL", labels_world::with(true)), lvl);
    // BOOL1 gives the bare number, BOOL2 adds a line break after the icon form, and no flag gives
    // the icon form alone.
    EXPECT_EQ(r.print("bikeLVL", labels_world::with(false, true)), "<size=15>Ϗ</size>" + lvl + "\n");
    EXPECT_EQ(r.print("bikeLVL"), "<size=15>Ϗ</size>" + lvl);
    r.ui->cur_group = "shop";
    r.shop->subshop = {{"subshop_bike"}, {"subshop_gun"}};
    // Points into the subshop vector. Assigning or growing that vector would leave the pointer
    // dangling, so the list is filled first.
    r.shop->cur_subshop = &r.shop->subshop[0];
    EXPECT_EQ(r.print("bikeLVL"), "") << "the bike sub-shop shows the level already";
    // The current group is still the shop; changing the sub-shop alone is enough to bring the
    // level back.
    r.shop->cur_subshop = &r.shop->subshop[1];
    EXPECT_EQ(r.print("bikeLVL"), "<size=15>Ϗ</size>" + lvl);
    r.shop->shop_bike = nullptr;
    EXPECT_EQ(r.print("bikeLVL"), "") << "no shown bike";
}

TEST(StateLabels, TheShowroomsGunAndRiderKindsPrintNamesBulletsAndIcons) {
    labels_world r;
    const std::string rider_icon = "<size=38><color=#EEC43CFF>ί</color></size>";
    const std::string gun_icon = "<color=#159C7AFF><size=25>φ</size></color>";
    // BOOL1 asks for what the showroom displays, and here nothing has been placed in it yet.
    // Without the flag heroNAME falls back to the chosen rider, as checked below.
    for (const char* k : {"gunNAME", "gunABOX", "gunPOW", "gunBLTS"})
        EXPECT_EQ(r.print(k, labels_world::with(true)), "") << k << ": no shown gun";
    EXPECT_EQ(r.print("heroNAME", labels_world::with(true)), "") << "no shown rider";
    EXPECT_EQ(r.print("heroNAME"), "Drifter") << "the chosen rider";

    // The names printed below are looked up from the object's name, so the fixture has to be
    // called gun_revolver; the box count of 3 gives three glyphs after the plus sign.
    r.shop->shop_gun = r.gun_model("gun_revolver", {{"bullets_in_box", 3}});
    r.shop->shop_biker = r.world.createObject("biker_nomad");
    EXPECT_EQ(r.print("gunNAME"), "Revolver");
    EXPECT_EQ(r.print("heroNAME", labels_world::with(true)), "Nomad");
    EXPECT_EQ(r.print("gunABOX"), "+ϊϊϊ");
    // A count of zero and a missing entry both have to leave the bare plus sign.
    r.shop->shop_gun = r.gun_model("gun_sawed_off", {{"bullets_in_box", 0}});
    EXPECT_EQ(r.print("gunABOX"), "+");
    r.shop->shop_gun = r.gun_model("gun_sawed_off", {});
    EXPECT_EQ(r.print("gunABOX"), "+") << "no bullets_in_box: just the sign";
    // The expected text comes from the gun itself: what is tested is which gun gets asked, the
    // shown one with BOOL1 and the hero's without.
    EXPECT_EQ(r.print("gunBLTS", labels_world::with(true)), r.shop->shop_gun->getComponent<gun_props>()->print_bullets(nullptr));
    EXPECT_EQ(r.print("gunBLTS"), r.hero->gunS->print_bullets(nullptr)) << "the hero's gun";

    struct Icon { const char* group; const char* subshop; std::string rider, gun; };
    // An icon is hidden in its own sub-shop, and there only while the shop is the current group.
    // The first row has the rider's sub-shop set but the game group open, so both icons appear.
    const Icon icons[] = {
        {"game", "subshop_char", rider_icon, gun_icon},
        {"shop", "subshop_char", "", gun_icon},
        {"shop", "subshop_gun", rider_icon, ""},
        {"shop", "subshop_bike", rider_icon, gun_icon},
    };
    for (const Icon& c : icons) {
        r.ui->cur_group = c.group;
        r.shop->subshop = {{c.subshop}};
        // The vector was just assigned anew, so the pointer from the previous round is no longer
        // valid and has to be taken again.
        r.shop->cur_subshop = &r.shop->subshop[0];
        EXPECT_EQ(r.print("bikerICOshop"), c.rider) << c.group << " " << c.subshop;
        EXPECT_EQ(r.print("gunICOshop"), c.gun) << c.group << " " << c.subshop;
    }
}

TEST(StateLabels, TheGunsBulletRowAndPowerRowFollowTheShopAndTheUpgrades) {
    labels_world r;
    eng::GameObject* go = r.gun_model("gun_revolver", {{"bullets", 3}, {"power", 2}});
    gun_props* gun = go->getComponent<gun_props>();
    // The row adds up three sources: 3 from the gun, 2 from the hero's property and 1 from the
    // perk make 6 glyphs, four in the first colour and two in the second.
    r.hero->PROPS->GET_ID("gun_bullets")->count = 2;
    r.gs->get_player_perks("bullet").perk_greater = 1;
    const std::string b = r.sym->bs_single_bullet;
    r.ui->cur_group = "game";
    EXPECT_EQ(gun->print_bullets(nullptr), "<color=#3DAC90FF>" + b + b + b + b + "</color><color=#EEC43CFF>" + b + b + "</color>");
    r.ui->cur_group = "shop";
    EXPECT_EQ(gun->print_bullets(nullptr), b + b + b + b + b + b) << "untinted in the shop";
    // Index 0 is "bullets", the first entry given to gun_model above. All three sources have to be
    // zero before the dash appears, and it keeps its tint although the shop is still the current
    // group.
    gun->prop[0].count = 0;
    r.gs->get_player_perks("bullet").perk_greater = 0;
    r.hero->PROPS->GET_ID("gun_bullets")->count = 0;
    EXPECT_EQ(gun->print_bullets(nullptr), "<color=#3DAC90FF>-</color>") << "no bullets at all";

    // The damage perk is cleared first, so that it cannot raise the power read on the next line.
    r.gs->get_player_perks("damage").perk_greater = 0;
    const float p = gun->get_power();
    // A "power" of 2 gives 1.0 for the bare gun. Any other value means something has been added,
    // and the showroom row is then expected in the highlight colour.
    const bool perk_adds = p != 1.0f;  // the bare gun's power: half of "power" 2
    EXPECT_EQ(r.print("gunPOW"), r.hero->gunS->print_power(false)) << "the hero's gun";
    r.shop->shop_gun = go;
    const std::string row = nui_controller::print_life(p);
    EXPECT_EQ(r.print("gunPOW", labels_world::with(true)), perk_adds ? "<color=#EEC43CFF>" + row + "</color>" : row);
    // The same power printed with false must stay plain, whether or not perk_adds is set.
    EXPECT_EQ(gun->print_power(false), row) << "never tinted outside the shop";
}

TEST(StateLabels, TheArcadeKindsPrintTheBestLevelAndTheChallenges) {
    labels_world r;
    EXPECT_EQ(r.print("best_arcade_lvl"), "No arcade record yet") << "never stored";
    // The record is stored in encoded form, so the test writes it through the same code() function
    // instead of as a plain number.
    OrvoPrefs::SetFloat("arcade_best", r.g->code(1));
    EXPECT_EQ(r.print("best_arcade_lvl"), "No arcade record yet") << "level 1 is no record";
    OrvoPrefs::SetFloat("arcade_best", r.g->code(4));
    EXPECT_EQ(r.print("best_arcade_lvl"), "Best arcade level " + r.sym->lvl + "4");

    arcade* a = G::get(&G::ARCADE);
    // Locals whose addresses go into the arcade's list, so that list must be emptied before they
    // go out of scope.
    challenge coins, wheelie, minutes;
    coins.name = "ch_coins";
    coins.cur_count = 2.5f;
    coins.lvls_count = {5, 8};
    // Levels count from 0: lvl 1 selects the second goal, 8, and is displayed as 2.
    coins.lvl = 1;
    wheelie.name = "ch_wheelie";
    wheelie.TYPE = challenge::_challange_type::achive_time_x;
    wheelie.lvls_count = {30};
    wheelie.lvl = 4;  // past the list: the last goal
    minutes.name = "ch_long";
    minutes.add_lable = "prop_bike_speed";
    minutes.TYPE = challenge::_challange_type::achive_time_x;
    // Time goals change their unit with size: 30 prints as "30 sec", but 100 is 100 / 60 and
    // prints as "1.67 min".
    minutes.lvls_count = {100};
    a->challenges = {&coins, &wheelie, &minutes};
    const std::string glyph = r.sym->challenge;
    struct Case { int index; bool mark; std::string line, lvl; };
    // BOOL1 moves the progress to a smaller second line. The challenge names have no text, so they
    // appear with "$", while add_lable is found and put before the name as "Speed". Index 3 is
    // past the end and -1 before the start; both print nothing.
    const Case cases[] = {
        {0, false, glyph + " $ch_coins 2.5/8", "ΐ2"},
        {0, true, glyph + " $ch_coins\n<color=#ffffff><size=25>2.5/8</size></color>", "ΐ2"},
        {1, false, glyph + " $ch_wheelie 30 sec", "ΐ5"},
        {2, false, glyph + " Speed $ch_long 1.67 min", "ΐ1"},
        {3, false, "", ""},
        {-1, true, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.print("challange", labels_world::with(c.mark, false, "", c.index)), c.line) << c.index;
        EXPECT_EQ(r.print("challange_lvl", labels_world::with(false, false, "", c.index)), c.lvl) << c.index;
    }
    // The challenges are destroyed before the world r is, so the arcade must not keep their
    // addresses while the world shuts down.
    a->challenges.clear();
}

TEST(StateLabels, TheEventDescriptionFollowsThePlaceMenuTheFinishScreenAndTheCurrentEvent) {
    labels_world r;
    event_controller* ec = G::get(&G::EVENT);
    special_place_slider* slider = G::get(&G::SPSLIDER);
    ASSERT_TRUE(ec && slider);
    // Also locals that the controller refers to by address; the current event is reset at the end
    // for that reason.
    s_event ride, picked;
    ride.name = "s_event_ride";
    picked.name = "s_event_picked";
    ec->current = nullptr;
    EXPECT_EQ(r.print("cur_ev_description"), "") << "no current event";
    ec->current = &ride;
    EXPECT_EQ(r.print("cur_ev_description"), ride.get_lable());

    r.ui->cur_group = "fin_roadtrip";
    // Counts from 0, so 2 is printed as level 3 further down.
    G::get(&G::ARCADE)->CURLVL = 2;
    // The finish-screen cases are meant for a hero on his bike, and a kinematic bike body is how
    // the test recognises that state.
    ASSERT_TRUE(r.B->bike_RB && r.B->bike_RB->isKinematic()) << "the hero rides";
    EXPECT_EQ(r.print("cur_ev_description"), ride.get_lable()) << "not an arcade event";
    ride.arcade = true;
    EXPECT_EQ(r.print("cur_ev_description"), ride.get_lable() + " λ3");
    r.ui->cur_group = "game";
    EXPECT_EQ(r.print("cur_ev_description"), ride.get_lable()) << "the level only on the finish screen";

    // In this group the slider's selected button supplies the event. The current event is still
    // ride, so the empty text proves that there is no fallback to it.
    r.ui->cur_group = "special_place_cutscene";
    EXPECT_EQ(r.print("cur_ev_description"), "") << "no selected button";
    eng::GameObject* btn = r.world.createObject("event_btn");
    auto* b = btn->addComponent<s_event_btn_nui>();
    slider->cur_btn = b;
    EXPECT_EQ(r.print("cur_ev_description"), "") << "a button without an event";
    // Picked differs from the current event, so the text shows which of the two sources was used.
    b->EVENT = &picked;
    EXPECT_EQ(r.print("cur_ev_description"), picked.get_lable());
    ec->current = nullptr;
    G::get(&G::ARCADE)->CURLVL = 0;
}

TEST(StateLabels, KindsWithoutTheirSourcePrintNothingAndTheOtherStepsStillPrint) {
    labels_world r;
    G::get(&G::EVENT)->current = nullptr;
    // Removes the hero from the player, which the kinds reading his lives, bombs, bike or gun have
    // to tolerate.
    r.PL->bikerS = nullptr;  // no hero
    G::get(&G::ARCADE)->challenges.clear();  // no challenge at index 0 for the challenge kinds
    eng::GameObject* go = r.world.createObject("label");
    auto* txt = go->addComponent<eng::Text>();
    auto* label = go->addComponent<nui_pl_state_controller_v2>();
    label->TXT = txt;
    // Plain letters placed before and after the kind under test: "ab" shows both that it printed
    // nothing and that the steps after it were still reached.
    step_t a = labels_world::with(false, false, "a"), b = labels_world::with(false, false, "b");
    a.NPSC = b.NPSC = r.content.asset<nui_pl_state_controller_action>("npsc_lable");
    const char* missing[] = {"lives", "nitro", "bombs", "bullets", "gunBLTS", "gunPOW", "gunNAME", "gunABOX", "bikeHAN",
                             "bikeLVL", "cur_ev_description", "challange", "challange_lvl"};
    for (const char* k : missing) {
        step_t m;
        m.NPSC = r.content.asset<nui_pl_state_controller_action>(std::string("npsc_") + k);
        // Assigning the whole list each round drops the kind of the previous round.
        label->prints = {a, m, b};
        label->UpdateTXT();
        EXPECT_EQ(txt->text, "ab") << k;
    }
}

TEST(StateLabels, AnEnabledLabelRegistersWithTheHeroPresentAndLeavesWhenDisabled) {
    labels_world r;
    eng::GameObject* go = r.world.createObject("label");
    // Deactivated before the components are added, so the label is not enabled until its text and
    // steps are in place.
    go->setActive(false);
    auto* txt = go->addComponent<eng::Text>();
    txt->text = "from the scene";
    auto* label = go->addComponent<nui_pl_state_controller_v2>();
    label->TXT = txt;
    step_t coins = labels_world::with(true);
    coins.NPSC = r.content.asset<nui_pl_state_controller_action>("npsc_coins");
    label->prints = {coins};
    auto entries = [&] {
        int n = 0;
        for (auto& l : r.PL->pl_states) n += l.get() == label;
        return n;
    };
    r.gs->set_stat_count("gold", 7);
    go->setActive(true);
    // One entry exactly: enabling must neither miss the registration nor repeat it.
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(txt->text, "7") << "rebuilt on enabling";
    r.gs->set_stat_count("gold", 9);
    r.PL->update_pl_state_controller();
    EXPECT_EQ(txt->text, "9") << "the player's refresh reaches it";
    go->setActive(false);
    EXPECT_EQ(entries(), 0);
    // The count changes again after the label has left the list, so a refresh that still reached
    // it would show 11.
    r.gs->set_stat_count("gold", 11);
    r.PL->update_pl_state_controller();
    EXPECT_EQ(txt->text, "9") << "a disabled label is left alone";
}

// Without a hero a label is not registered; it shows its printed text only with updateOnEnable.
// The updater rebuilds the label on its own object every frame all the same.
TEST(StateLabels, ALabelEnabledBeforeTheHeroExistsKeepsItsSceneTextUnlessAskedToUpdate) {
    // A bare world instead of the ride, because the ride would bring a hero along.
    testing_support::TestWorld t;
    auto lable = std::make_unique<NPSC_lable>();
    lable->name = "npsc_lable";
    // Taken before the move below, which leaves the unique_ptr empty; the last check compares
    // against this address.
    NPSC_lable* kind = lable.get();
    ASSERT_TRUE(t.content().addAsset(std::move(lable)));
    G hub;
    G::AME = &hub;
    // Clears the global pointer on every way out, including a failed ASSERT. It is declared after
    // the hub and the world, so it is destroyed first and the pointer is null before either of
    // them goes.
    struct hub_guard { ~hub_guard() { G::AME = nullptr; } } guard;
    // Both root objects start inactive, so no label is enabled during the build, before the hub
    // knows the player.
    ASSERT_TRUE(t.build(R"([
      {"name": "pl", "active": false, "components": [{"type": "player"}]},
      {"name": "labels", "active": false, "children": [
        {"name": "kept", "components": [{"type": "Text", "text": "from the scene"},
          {"type": "nui_pl_state_controller_v2", "TXT": {"ref": "labels/kept", "type": "Text"}, "prints": [{"NPSC": "npsc_lable", "STR1": "printed"}]}]},
        {"name": "asked", "components": [{"type": "Text", "text": "from the scene"},
          {"type": "nui_pl_state_controller_v2", "TXT": {"ref": "labels/asked", "type": "Text"}, "updateOnEnable": true,
           "prints": [{"NPSC": "npsc_lable", "STR1": "printed"}]}]},
        {"name": "ticking", "components": [{"type": "Text", "text": "from the scene"},
          {"type": "nui_pl_state_controller_v2", "TXT": {"ref": "labels/ticking", "type": "Text"}, "prints": [{"NPSC": "npsc_lable", "STR1": "printed"}]},
          {"type": "nui_pl_state_updater"}]}]}])"))
        << t.diagnostics().count();
    player* pl = t.find("pl")->getComponent<player>();
    // The player has to be reachable through the hub before the labels are activated: the case
    // under test is a player without a hero, not a missing player.
    hub.PL = pl;
    t.find("labels")->setActive(true);
    auto text = [&](const char* name) { return t.find(std::string("labels/") + name)->getComponent<eng::Text>()->text; };
    EXPECT_EQ(text("kept"), "from the scene");
    EXPECT_EQ(text("asked"), "printed");
    EXPECT_TRUE(pl->pl_states.empty()) << "no hero: nothing registered";
    // The refresh works through the registered labels, and kept is not among them, so its scene
    // text stays.
    pl->update_pl_state_controller();
    EXPECT_EQ(text("kept"), "from the scene");

    t.step();
    EXPECT_EQ(text("ticking"), "printed") << "the updater took the label on its object";
    // The step is edited in place with no call to the label, so the new text can come from the
    // updater alone.
    t.find("labels/ticking")->getComponent<nui_pl_state_controller_v2>()->prints[0].STR1 = "changed";
    t.step();
    EXPECT_EQ(text("ticking"), "changed") << "and rebuilds it every frame";
    // The kind named in the scene data resolves to the very object added to the content above, not
    // to a copy.
    EXPECT_EQ(t.find("labels/kept")->getComponent<nui_pl_state_controller_v2>()->prints[0].NPSC, kind);
}
