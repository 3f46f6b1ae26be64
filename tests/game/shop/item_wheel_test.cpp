// The shop's item wheel on the shipped scene: ten buttons filled over a wrapped list and recycled
// as they pass the borders, where a reload starts, the perk inspector kept in step, the drag and
// the glide, a tap far from the selector, the hold after a change, and the button labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/soundUnit.h"
#include "game/shop/item_type.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/nui_controller.h"
#include "tests/game/shop/shop_ui_world.h"

using shop_testing::shop_ui_world;

namespace {

struct wheel_world : shop_ui_world {
    nui_shop_selector* wheel = add_wheel();
    float sel() const { return wheel->selector_TR->localPosition().y; }
    float slider() const { return wheel->slider_TR->localPosition().y; }
    // As the drag does: through the rectangle, so that the layout keeps the place.
    static void place(eng::Transform* t, float y) { t->gameObject()->getComponent<eng::RectTransform>()->placeAt({0, y, 0}); }
    void set_slider(float y) { place(wheel->slider_TR.get(), y); }

    // Item indices of the buttons from the lowest on screen upward, with their spacing checked.
    std::vector<int> shown_from_bottom(const std::vector<item*>& items) const {
        std::vector<nui_shop_selector_btn*> order;
        for (auto& b : wheel->btns) order.push_back(b.get());
        std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return y_of(a) < y_of(b); });
        std::vector<int> idx;
        for (size_t k = 0; k < order.size(); ++k) {
            if (k > 0) {
                EXPECT_NEAR(y_of(order[k]) - y_of(order[k - 1]), 45.0f, 1e-3f);
            }
            idx.push_back(static_cast<int>(std::find(items.begin(), items.end(), order[k]->ITEM) - items.begin()));
        }
        return idx;
    }
    void hold() { eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Began, {1270, 5})); }
    void keep_holding() { eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Stationary, {1270, 5})); }
    ~wheel_world() { eng::Input::reset(); }
};

bool consecutive(const std::vector<int>& idx, int count) {
    for (size_t k = 1; k < idx.size(); ++k)
        if (idx[k] != (idx[k - 1] + 1) % count) return false;
    return true;
}

}  // namespace

TEST(ItemWheel, ThreeItemsFillTenButtonsAndRecyclingKeepsThemConsecutive) {
    wheel_world w;
    ASSERT_EQ(w.wheel->btns.size(), 10u);
    items_shop_group* three = w.group({w.make_item("a"), w.make_item("b"), w.make_item("c")});
    w.open("subshop_char", three);
    w.wheel->Reload(0);
    // In list order the buttons take the items from the start on; the top one already stands past
    // the upper border and is recycled below the selector, one place back modulo three.
    std::vector<int> in_order;
    for (auto& b : w.wheel->btns) in_order.push_back(static_cast<int>(std::find(three->ITEMS.begin(), three->ITEMS.end(), b->ITEM) - three->ITEMS.begin()));
    EXPECT_EQ(in_order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 2}));
    EXPECT_EQ(w.shown_from_bottom(three->ITEMS), (std::vector<int>{2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(w.wheel->cur_btn.get(), w.wheel->btns.front().get());
    EXPECT_FLOAT_EQ(w.y_of(w.wheel->btns.front().get()), w.sel());
    EXPECT_FLOAT_EQ(w.y_of(w.wheel->btns.back().get()), w.sel() - 45);

    // Dragged down, buttons more than 90 below the selector go to the top, one place on modulo
    // three; dragged up, those more than 360 above it go to the bottom, one place back.
    struct row {
        float slider;
        int step;  // item change of a recycled button
    };
    for (const row& r : {row{-100, 1}, row{-180, 1}, row{-80, -1}, row{20, -1}, row{120, -1}}) {
        SCOPED_TRACE(r.slider);
        std::vector<item*> before;
        std::vector<float> ys;
        for (auto& b : w.wheel->btns) {
            before.push_back(b->ITEM);
            ys.push_back(w.y_of(b.get()));
        }
        w.set_slider(r.slider);
        w.wheel->check_btns_borders();
        int recycled = 0;
        for (size_t k = 0; k < w.wheel->btns.size(); ++k) {
            const nui_shop_selector_btn* b = w.wheel->btns[k].get();
            const float screen = r.slider + w.y_of(b) - w.sel();
            EXPECT_GE(screen, -90.0f);
            EXPECT_LE(screen, 360.0f);
            if (w.y_of(b) == ys[k]) continue;
            ++recycled;
            EXPECT_FLOAT_EQ(w.y_of(b) - ys[k], r.step > 0 ? 450.0f : -450.0f);
            const int was = static_cast<int>(std::find(three->ITEMS.begin(), three->ITEMS.end(), before[k]) - three->ITEMS.begin());
            EXPECT_EQ(b->ITEM, three->ITEMS[static_cast<size_t>((was + r.step + 3) % 3)]);
        }
        EXPECT_GT(recycled, 0);
        const std::vector<int> shown = w.shown_from_bottom(three->ITEMS);
        EXPECT_TRUE(consecutive(shown, 3)) << ::testing::PrintToString(shown);
    }

    // A start at the last item wraps to the first.
    w.wheel->Reload(2);
    EXPECT_EQ(w.shown_from_bottom(three->ITEMS), (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST(ItemWheel, AReloadWithoutIndexStartsAtTheCurrentModelOrAtTheFirstItem) {
    struct row {
        const char* subshop;
        const char* current;  // template name given to the current model, or none
        int expected;
    };
    const std::vector<row> rows = {
        {"subshop_char", "rider_b", 1},
        {"subshop_bike", "bike_c", 2},
        {"subshop_gun", "gun_b", 1},
        {"subshop_bike", "no_such_bike", 0},
        {"subshop_navigator", "rider_b", 0},  // no current model is compared there
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.subshop) + " " + r.current);
        wheel_world w;
        game_state* gs = w.g->GSTATE.get();
        std::vector<item*> list;
        for (const char* n : {"_a", "_b", "_c"}) {
            std::string kind = std::string(r.subshop).substr(8);
            kind = kind == "char" ? "rider" : kind;
            item* it = w.make_item(kind + n);
            it->prefab = w.world.createObject(kind + n);
            list.push_back(it);
        }
        eng::GameObject* current = w.world.createObject(r.current);
        gs->cur_biker = gs->cur_bike = gs->cur_gun = current;
        if (!w.open(r.subshop, w.group(list))) {
            w.shop->subshop.emplace_back(r.subshop, w.group(list));
            w.open(r.subshop);
        }
        eng::Log::keepLines(50);
        eng::Log::clearKept();
        w.wheel->Reload();
        EXPECT_EQ(w.wheel->btns.front()->ITEM, list[static_cast<size_t>(r.expected)]);
        const auto& lines = eng::Log::keptLines();
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.find("index " + list[r.expected]->name) != std::string::npos; }),
                  lines.end());
        eng::Log::keepLines(0);
    }
}

TEST(ItemWheel, InThePerkShopAReloadShowsItsFirstPackInTheInspectorAndPassesOverOtherItems) {
    wheel_world w;
    eng::GameObject* panel = w.world.createObject("inspector");
    auto* inspector = panel->addComponent<nui_subshop_item_inspector>();
    w.shop->SUBSHOP_ITEM_INSPECTOR = inspector;
    item_perk_shop* first = w.pack("pack_first");
    item_perk_shop* second = w.pack("pack_second");
    item* not_a_pack = w.make_item("stray_item");
    w.open("subshop_perks", w.group({first, second, not_a_pack}));

    inspector->cur_item = second;
    w.wheel->Reload();
    EXPECT_EQ(w.wheel->btns.front()->ITEM, first) << "the perk shop has no current item: the wheel starts at 0";
    EXPECT_EQ(inspector->cur_item, first);

    w.wheel->Reload(1);
    EXPECT_EQ(inspector->cur_item, second);

    // An item that is not a pack never reaches the inspector.
    w.wheel->Reload(2);
    EXPECT_EQ(w.wheel->btns.front()->ITEM, not_a_pack);
    EXPECT_EQ(inspector->cur_item, second);
}

TEST(ItemWheel, WhileHeldNearRestNothingMovesAndTheGlideWaitsForTheRelease) {
    wheel_world w;
    w.open("subshop_char", w.group({w.make_item("a"), w.make_item("b"), w.make_item("c")}));
    w.wheel->Reload(0);
    // Put the list off the selector with some speed, then hold the pointer.
    for (auto& b : w.wheel->btns) w.place(b->TR.get(), w.y_of(b.get()) + 20);
    w.wheel->veloc = 3;
    w.set_slider(0.04f);
    w.hold();
    w.step();
    std::vector<float> ys;
    for (auto& b : w.wheel->btns) ys.push_back(w.y_of(b.get()));
    for (int f = 0; f < 5; ++f) {
        w.keep_holding();
        w.step();
    }
    for (size_t k = 0; k < ys.size(); ++k) EXPECT_FLOAT_EQ(w.y_of(w.wheel->btns[k].get()), ys[k]);
    EXPECT_FLOAT_EQ(w.wheel->veloc, 3);

    // Released, the slider rests at 0 and the list glides the current button onto the selector.
    eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Ended, {1270, 5}));
    w.step(60);
    EXPECT_NEAR(w.slider(), 0, 0.05f);
    EXPECT_NEAR(w.y_of(w.wheel->cur_btn.get()), w.sel(), 0.5f);
}

TEST(ItemWheel, AFarTapSelectsAtOnceAndGlidesOntoTheSelectorAtMost1000UnitsPerSecond) {
    wheel_world w;
    std::vector<item*> items;
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) items.push_back(w.make_item(n));
    w.open("subshop_char", w.group(items));
    w.wheel->Reload(0);
    soundUnit* U = w.g->AUDIO->find_unit("ui_shop_select");
    ASSERT_NE(U, nullptr);
    U->TIME = -1;

    nui_shop_selector_btn* far = w.wheel->btns[6].get();  // 270 above the selector
    far->pressThis();
    EXPECT_EQ(w.wheel->cur_btn.get(), far);
    EXPECT_NE(U->TIME, -1) << "the selection sound plays at once";
    EXPECT_EQ(w.wheel->hold_check_cur_btn, 3);

    const float dt = 1.0f / 60.0f;
    float gap = w.y_of(far) - w.sel();
    float fastest = 0;
    for (int f = 0; f < 120; ++f) {
        w.step(1, dt);
        const float now = w.y_of(far) - w.sel();
        fastest = std::max(fastest, std::fabs(gap - now) / dt);
        gap = now;
    }
    EXPECT_LE(fastest, 1000.0f + 0.01f);
    EXPECT_GT(fastest, 990.0f) << "a far gap closes at the full speed";
    EXPECT_NEAR(gap, 0, 0.5f);
    EXPECT_EQ(far->ITEM, items[6]) << "the tapped button keeps its item all the way";
    EXPECT_TRUE(consecutive(w.shown_from_bottom(items), 12));

    // A tap on the current button changes nothing.
    U->TIME = -1;
    far->pressThis();
    EXPECT_EQ(U->TIME, -1);
}

TEST(ItemWheel, AfterAChangeDuringADragTheNextTwoFramesKeepTheButtonAndTheThirdLooksAgain) {
    wheel_world w;
    std::vector<item*> items;
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) items.push_back(w.make_item(n));
    w.open("subshop_char", w.group(items));
    w.wheel->Reload(0);
    nui_shop_selector_btn* b2 = w.wheel->btns[2].get();
    nui_shop_selector_btn* b4 = w.wheel->btns[4].get();

    w.hold();
    w.set_slider(-90);  // button 2 on the selector
    w.step();
    ASSERT_EQ(w.wheel->cur_btn.get(), b2);
    w.set_slider(-180);  // button 4 on the selector from now on
    for (int f = 0; f < 2; ++f) {
        w.keep_holding();
        w.step();
        EXPECT_EQ(w.wheel->cur_btn.get(), b2) << "frame " << f + 1 << " after the change";
    }
    w.keep_holding();
    w.step();
    EXPECT_EQ(w.wheel->cur_btn.get(), b4);
}

TEST(ItemWheel, ButtonLabelsShowABikesLevelInPurpleAndGreyOutLockedItems) {
    shop_ui_world w;
    nui_shop_selector_btn* b = w.add_ui("shop_item_btn")->getComponent<nui_shop_selector_btn>();
    item* bike = w.content.asset<item>("bike_rover");
    ASSERT_TRUE(bike && bike->prefab);
    const int level = w.g->NUIcontroller->get_bike_lvl(bike->prefab.get());
    bike->add_lable = "<x>";
    bike->open = true;
    b->set_button(bike);
    EXPECT_EQ(b->name->text, "<color=#A141E1FF><size=20>Ϥ</size><size=25>" + std::to_string(level) + "</size></color> <x>Rover");
    EXPECT_EQ(b->name->color, (eng::Color{0.9f, 0.9f, 0.9f, 1}));

    item* rider = w.content.asset<item>("biker_nomad");
    ASSERT_NE(rider, nullptr);
    rider->add_lable = "*";
    rider->open = false;
    b->set_button(rider);
    EXPECT_EQ(b->name->text.rfind("*", 0), 0u) << b->name->text;
    EXPECT_EQ(b->name->color, (eng::Color{0.45f, 0.45f, 0.45f, 1}));
}

TEST(ItemWheel, TheShippedBikesRiseByLevelFromTheSelectorUpward) {
    wheel_world w;
    nui_shop::_subshop* bikes = w.open("subshop_bike");
    ASSERT_TRUE(bikes && bikes->ITEMS_SG);
    const std::vector<item*>& items = bikes->ITEMS_SG->ITEMS;
    w.wheel->Reload(0);
    // The selector's button and the three above it, as the bike list orders them by level.
    std::vector<std::pair<float, nui_shop_selector_btn*>> above;
    for (auto& b : w.wheel->btns)
        if (w.y_of(b.get()) >= w.sel() - 1e-3f) above.emplace_back(w.y_of(b.get()), b.get());
    std::sort(above.begin(), above.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_GE(above.size(), items.size());
    std::vector<std::string> names;
    std::vector<int> levels;
    for (size_t k = 0; k < items.size(); ++k) {
        item* it = above[k].second->ITEM;
        names.push_back(it->name);
        levels.push_back(w.g->NUIcontroller->get_bike_lvl(it->prefab.get()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"bike_rover", "bike_dune", "bike_hornet", "bike_raven"}));
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 3}));
}

TEST(ItemWheel, AFingerDraggedOnAButtonScrollsTheListAndATapSelectsTheButton) {
    wheel_world w;
    std::vector<item*> items;
    for (const char* n : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) items.push_back(w.make_item(n));
    w.open("subshop_char", w.group(items));
    w.wheel->Reload(0);
    w.step();
    const eng::Canvas* canvas = w.g->CANVASs.get();
    ASSERT_NE(canvas, nullptr);
    auto screen_of = [&](const nui_shop_selector_btn* b) {
        eng::Vec2 c[4];
        b->TR->gameObject()->getComponent<eng::RectTransform>()->canvasCorners(c);
        return canvas->canvasToScreen((c[0] + c[2]) * 0.5f);
    };
    auto touch = [](eng::TouchPhase ph, eng::Vec2 at) { eng::Input::queue(eng::InputEvent::touch(0, ph, at)); };

    // A drag from the button on the selector, 100 pixels up: the list follows, the nearest
    // button becomes current while held, and after release it glides onto the selector.
    nui_shop_selector_btn* on_selector = w.wheel->btns[0].get();
    const eng::Vec2 from = screen_of(on_selector);
    touch(eng::TouchPhase::Began, from);
    w.step();
    for (int k = 1; k <= 10; ++k) {
        touch(eng::TouchPhase::Moved, from + eng::Vec2{0, 10.0f * k});
        w.step();
    }
    EXPECT_GT(w.slider(), 20.0f) << "the drag moved the list";
    EXPECT_NE(w.wheel->cur_btn.get(), on_selector);
    touch(eng::TouchPhase::Ended, from + eng::Vec2{0, 100});
    w.step(90);
    EXPECT_NEAR(w.slider(), 0, 0.05f);
    EXPECT_NEAR(w.y_of(w.wheel->cur_btn.get()) - w.sel(), 0, 0.5f);
    EXPECT_NE(w.wheel->cur_btn.get(), on_selector) << "a drag is no tap";

    // A tap on the button above the selector makes it current.
    nui_shop_selector_btn* above = nullptr;
    for (auto& b : w.wheel->btns)
        if (std::fabs(w.y_of(b.get()) - (w.sel() + 90)) < 1) above = b.get();
    ASSERT_NE(above, nullptr);
    const eng::Vec2 at = screen_of(above);
    touch(eng::TouchPhase::Began, at);
    w.step();
    touch(eng::TouchPhase::Ended, at);
    w.step();
    EXPECT_EQ(w.wheel->cur_btn.get(), above);
}
