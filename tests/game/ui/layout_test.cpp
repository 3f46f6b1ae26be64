// Every screen of the shipped game at the window sizes players use: the first screens, every
// screen group of the game scene, and a window resized while a screen shows. A screen holds when
// its buttons and labels lie inside the window, its click targets do not overlap, its texts fit
// their boxes and nothing drawn later covers a title or a button (a question over the screen
// below it covers it on purpose).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/player/cam.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_cutscene_bubble.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/nui_shop.h"
#include "game/core/localization.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui_heroism.h"
#include "game/ui/nui.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_group.h"
#include "game/core/game_state.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_event_type.h"
#include "game/story/special_place_slider.h"
#include "game/tasks/actions/interface_actions.h"
#include "game/tasks/task_combat.h"
#include "tests/game/player/ride_world.h"
#include "tests/game/ui/layout_check.h"

using layout_testing::layout_faults;
using layout_testing::layout_options;

namespace {

struct window_size {
    int w, h;
};
const std::vector<window_size> sizes = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {800, 600}};

std::string name_of(window_size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// The screens that ask a question over the screen below.
bool is_modal(const std::string& group) { return group == "confirm_dialog" || group == "ad_pur_holder"; }

// The game scene started in a window of the given size, as the player's start sets it up.
struct sized_game : ride_testing::ride_world {
    explicit sized_game(window_size s) { resize(s, true); }
    ~sized_game() { eng::Screen::reset(); }
    void resize(window_size s, bool restart) {
        eng::Screen::setSize(s.w, s.h);
        eng::Screen::setDisplayResolution(s.w, s.h);
        world.system<eng::CanvasSystem>().setScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
        if (restart)
            if (cam* c = g->camS.get()) c->ManualStart();
        step(2);
    }
    // The faults of every screen group, one after another.
    std::vector<std::string> walk_groups(const std::string& at) {
        std::vector<std::string> all;
        nui* ui = G::get(&G::NUI);
        std::vector<std::string> names;
        for (const auto& grp : ui->nui_groups)
            if (grp) names.push_back(grp->gameObject()->name);
        for (const std::string& name : names) {
            show(name);
            all_faults(name, at, all);
        }
        return all;
    }
    // Shows a group as the player reaches it: a shop tab is an overlay over the shop.
    void show(const std::string& name) {
        nui* ui = G::get(&G::NUI);
        if (name.rfind("subshop_", 0) == 0) {
            ui->show_group("shop");
            step(30);
            if (nui_shop* shop = G::get(&G::SHOP)) shop->start_subshop(name);
        } else {
            ui->show_group(name);
        }
        step(90);
    }
    // The screen a group makes: the group itself and the overlays drawn over every screen (the
    // info texts with the arcade bar, the mission label, the message window), with the parts a
    // group shows during play switched on.
    void all_faults(const std::string& name, const std::string& at, std::vector<std::string>& all) {
        if (name == "game") show_ride_overlays();
        auto& system = world.system<eng::CanvasSystem>();
        system.layout();
        eng::GameObject* root = world.find("ui/groups/" + name);
        if (!root) return;
        layout_options o;
        o.modal = is_modal(name);
        const std::vector<eng::GameObject*> roots = screen_roots(name);
        for (const std::string& f : layout_faults(system, *g->CANVASs, roots, o))
            if (!meant(name, f)) all.push_back(at + " " + name + ": " + f);
    }
    // The group, the elements it switches (they may live in other groups' trees), the shop
    // under a tab, and the overlays, in drawing order.
    std::vector<eng::GameObject*> screen_roots(const std::string& name) {
        eng::GameObject* root = world.find("ui/groups/" + name);
        std::vector<eng::GameObject*> roots = {root, world.find("ui/nui_controller"), world.find("ui/mission_lable"), world.find("ui/message")};
        if (name.rfind("subshop_", 0) == 0) roots.push_back(world.find("ui/groups/shop"));
        if (auto* grp = root->getComponent<nui_group>())
            for (const auto& e : grp->nui_elements)
                if (e) roots.push_back(e.get());
        return in_drawing_order(roots);
    }
    // The arcade bar in view, as it drops in between two sections of an arcade ride.
    void show_ride_overlays() {
        eng::GameObject* go = world.find("ui/nui_controller/space/arcade_bar/bar");
        auto* bar = go ? go->getComponent<nui_arcade_progress_bar>() : nullptr;
        ASSERT_NE(bar, nullptr);
        if (bar->GO) bar->GO->setActive(true);
        bar->set_display_phase(0);
        step(20);  // slid in, filling
    }
    // The trees in the order the canvas draws them, without those inside another of them.
    std::vector<eng::GameObject*> in_drawing_order(const std::vector<eng::GameObject*>& roots) {
        std::vector<eng::GameObject*> order, out;
        std::function<void(eng::GameObject*)> walk = [&](eng::GameObject* go) {
            order.push_back(go);
            for (eng::Transform* c : go->transform()->children()) walk(c->gameObject());
        };
        walk(world.find("ui"));
        for (eng::GameObject* go : order) {
            if (std::find(roots.begin(), roots.end(), go) == roots.end()) continue;
            bool inside = false;
            for (eng::GameObject* o : out) inside = inside || is_inside(go, o);
            if (!inside) out.push_back(go);
        }
        return out;
    }
    static bool is_inside(eng::GameObject* go, eng::GameObject* ancestor) {
        for (eng::Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject() == ancestor) return true;
        return false;
    }
    // What a screen's design puts on top of something else on purpose.
    static bool meant(const std::string& group, const std::string& fault) {
        // The place menu's selector card tucks behind the place buttons until it slides out.
        return group == "special_place" && fault.find("special_place_btn covers menu/slider/selector") != std::string::npos;
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(Layout, EveryScreenGroupHoldsAtEveryUsualSize) {
    for (window_size s : sizes) {
        sized_game r(s);
        const auto faults = r.walk_groups(name_of(s));
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
    }
}

namespace {

// A scene of the first launch in a window of the given size, stepped until `seconds`.
std::vector<std::string> first_scene_faults(const std::string& scene, window_size s, float seconds, const std::string& at) {
    eng::Screen::setSize(s.w, s.h);
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    EXPECT_TRUE(content.load(diag));
    eng::World world;
    world.setContent(&content);
    EXPECT_TRUE(world.loadSceneNow(scene));
    auto& system = world.system<eng::CanvasSystem>();
    system.setScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
    // The consent panel shows only until a scene loads next: the steps stop short of that.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.step(1.0f / 60.0f);
    system.layout();
    std::vector<std::string> out;
    eng::GameObject* ui = world.find("ui");
    EXPECT_NE(ui, nullptr);
    if (!ui) return out;
    const auto* canvas = ui->getComponent<eng::Canvas>();
    for (const std::string& f : layout_faults(system, *canvas, *ui)) out.push_back(at + " " + scene + ": " + f);
    eng::Screen::reset();
    return out;
}

}  // namespace

TEST(Layout, TheLanguageScreenAndTheSplashWithItsConsentPanelHoldAtEveryUsualSize) {
    for (window_size s : sizes) {
        std::vector<std::string> faults = first_scene_faults("first", s, 0.5f, name_of(s));
        // At 4 s the splash waits for consent with its panel up.
        for (const auto& f : first_scene_faults("splash_screen", s, 4.2f, name_of(s))) faults.push_back(f);
        EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

// The bottle shooter's finish over the place's stage, with a rich bank, in each language: its
// title, result line, panel and the player's lines stand beside the hero without running out.
TEST(Layout, TheBottleShootersFinishHoldsInEveryLanguageAtEveryUsualSize) {
    for (window_size s : sizes)
        for (int lang : {1, 2}) {
            sized_game r(s);
            r.g->LOC->set_lang_N(lang);
            r.g->GSTATE->set_stat_count("gold", 123456);
            r.g->NUIplacecutscene->bs_score = r.g->code(55);
            nui* ui = r.g->NUI.get();
            ui->show_group("special_place_cutscene");
            r.step(30);
            ui->add_group("fin_roadtrip");
            r.step(120);  // revealed and counted up
            auto& system = r.world.system<eng::CanvasSystem>();
            system.layout();
            const std::vector<eng::GameObject*> roots = {r.world.find("ui/groups/fin_roadtrip_top"), r.world.find("ui/groups/fin_roadtrip")};
            const auto faults = layout_faults(system, *r.g->CANVASs, roots);
            EXPECT_TRUE(faults.empty()) << name_of(s) << " language " << lang << ":\n" << joined(faults);
        }
}

TEST(Layout, AScreenKeepsHoldingWhenTheWindowIsResizedUnderIt) {
    // Started at 16:9 and then made 4:3, 21:9 and small, without a new start.
    sized_game r({1280, 720});
    for (window_size s : {window_size{1024, 768}, window_size{2560, 1080}, window_size{800, 600}}) {
        r.resize(s, false);
        const auto faults = r.walk_groups("resized to " + name_of(s));
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
    }
}

TEST(Layout, TheCheckFindsAButtonOutOfTheWindowOverlappingTargetsAnOverflowingTextAndACoveringPanel) {
    sized_game r({1280, 720});
    G::get(&G::NUI)->show_group("main_menu");
    r.step(30);
    auto& system = r.world.system<eng::CanvasSystem>();
    eng::GameObject* menu = r.world.find("ui/groups/main_menu");
    ASSERT_NE(menu, nullptr);
    system.layout();
    ASSERT_TRUE(layout_faults(system, *r.g->CANVASs, *menu).empty()) << joined(layout_faults(system, *r.g->CANVASs, *menu));

    auto* play = r.world.find("ui/groups/main_menu/play")->getComponent<eng::RectTransform>();
    auto* settings = r.world.find("ui/groups/main_menu/settings")->getComponent<eng::RectTransform>();
    auto* label = r.world.find("ui/groups/main_menu/settings/label")->getComponent<eng::Text>();
    const eng::Vec2 play_at = play->anchoredPosition, settings_at = settings->anchoredPosition;
    const std::string label_was = label->text;
    struct breakage {
        const char* what;
        std::function<void()> apply;
        const char* expected;
    };
    const float half_width = r.g->CANVASs->size().x / 2;
    const std::vector<breakage> cases = {
        {"a button moved half out of the window", [&] { play->anchoredPosition = {half_width, 0}; }, "play: the button reaches out of the window"},
        {"a button moved onto another", [&] { settings->anchoredPosition = play_at + eng::Vec2{0, -30}; }, "click targets overlap"},
        {"a label too long for its box", [&] { label->text = "Settings, sound, music, shadows, language and every other choice a player may want to make"; }, "runs out of its box"},
        {"a picture drawn over a button", [&] { settings->anchoredPosition = play_at + eng::Vec2{0, -30}; settings->gameObject()->getComponent<eng::Button>()->setEnabled(false); },
         "settings covers play"},
    };
    for (const breakage& b : cases) {
        b.apply();
        system.layout();
        const auto faults = layout_faults(system, *r.g->CANVASs, *menu);
        bool found = false;
        for (const auto& f : faults) found = found || f.find(b.expected) != std::string::npos;
        EXPECT_TRUE(found) << b.what << ":\n" << joined(faults);
        play->anchoredPosition = play_at;
        settings->anchoredPosition = settings_at;
        settings->gameObject()->getComponent<eng::Button>()->setEnabled(true);
        label->text = label_was;
    }
}

namespace {

// What is dimmed to say "not yours yet": a shop item not yet open is named in a dim grey, a perk
// tile whose perk is not held fades its description, the nitro button's glyph dims while no nitro
// is held; and what is read by its shape, not its
// words: the inspector's big picture of the item and the roulette's pointer (measured here while
// the wheel still pops in over its hub).
bool faded_on_purpose(const std::string& fault) {
    for (const char* what : {"shop_item_btn/name", "/description (\"+", "nitro_btn/icon", "pic/glyph", "content/pointer"})
        if (fault.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Layout, CountsPricesAndLabelsAreLargeEnoughAndStandOutFromTheirPictures) {
    sized_game r({1280, 720});
    nui* ui = G::get(&G::NUI);
    std::vector<std::string> all;
    std::vector<std::string> names;
    for (const auto& grp : ui->nui_groups)
        if (grp) names.push_back(grp->gameObject()->name);
    for (const std::string& name : names) {
        r.show(name);
        auto& system = r.world.system<eng::CanvasSystem>();
        system.layout();
        for (eng::GameObject* root : r.screen_roots(name))
            for (const auto& f : layout_testing::readability_faults(system, *r.g->CANVASs, *root))
                if (!faded_on_purpose(f)) all.push_back(name + ": " + f);
    }
    EXPECT_TRUE(all.empty()) << all.size() << " faults:\n" << joined(all);
}

TEST(Layout, ContrastIsMeasuredAsTheEyeWeighsIt) {
    using layout_testing::contrast_ratio;
    EXPECT_NEAR(contrast_ratio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(contrast_ratio({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0f, 0.001f);
    EXPECT_LT(contrast_ratio({1, 1, 1, 1}, {0.94f, 0.94f, 0.94f, 1}), 1.2f) << "white on light grey";
}

// ---- Cut-scenes: the speakers in frame, the pointer at the one who speaks -----------------------

namespace {

using screen_box = std::array<float, 4>;  // x0, y0, x1, y1 in canvas units, y up

std::string show_box(const screen_box& b) {
    char s[96];
    std::snprintf(s, sizeof s, "[%.0f..%.0f x %.0f..%.0f]", b[0], b[2], b[1], b[3]);
    return s;
}

bool boxes_meet(const screen_box& a, const screen_box& b) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }

screen_box rect_box(const eng::RectTransform& rt) {
    eng::Vec2 c[4];
    rt.canvasCorners(c);
    screen_box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) b = {std::min(b[0], p.x), std::min(b[1], p.y), std::max(b[2], p.x), std::max(b[3], p.y)};
    return b;
}

// Where an actor shows on the canvas: every mesh it draws, its bounds' corners seen by the camera.
bool actor_box(const eng::Camera& camera, const eng::Canvas& canvas, eng::GameObject& actor, screen_box& out) {
    bool any = false;
    for (eng::RenderComponent* r : actor.getComponentsInChildren<eng::RenderComponent>()) {
        eng::Mat4 m;
        eng::MeshPtr mesh = r->meshToDraw(m);
        if (!mesh) continue;
        const eng::Bounds& b = mesh->bounds();
        for (int i = 0; i < 8; ++i) {
            const eng::Vec3 corner = b.center + eng::Vec3{(i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                                          (i & 4) ? b.extents.z : -b.extents.z};
            const eng::Vec3 px = camera.worldToScreenPoint(m.multiplyPoint(corner));
            const eng::Vec2 p = canvas.screenToCanvas({px.x, px.y});
            out = any ? screen_box{std::min(out[0], p.x), std::min(out[1], p.y), std::max(out[2], p.x), std::max(out[3], p.y)} : screen_box{p.x, p.y, p.x, p.y};
            any = true;
        }
    }
    return any;
}

// Plays a shipped cut-scene to its end (or to a choice it cannot take), tapping through its waits
// and taking the given choice, and checks every frame in which a line is fully shown: the speaker
// stands inside the window, head to feet above the tap hint and the choice buttons, the bubble
// lies inside the window with its pointer on it, and the pointer's tip is over the speaker, not
// over someone standing in front of him.
// `seated_on_reward`: the speaker sits on the reward he has just been given (a race prize's bike
// rises under the hero), so the pointer over both shows him on it.
std::vector<std::string> speaker_faults(sized_game& r, const std::string& script, bool choose_a, const std::string& at,
                                        bool seated_on_reward = false) {
    std::vector<std::string> out, seen;
    // One line per kind of fault and speaker, the first time it shows.
    auto fault = [&](const std::string& f) {
        const std::string key = f.substr(0, f.find('['));
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
        seen.push_back(key);
        out.push_back(at + " " + script + ": " + f);
    };
    nui_special_place_cutscene* cs = G::get(&G::NUIplacecutscene);
    nui* ui = G::get(&G::NUI);
    if (!cs || !ui) return {"no cut-scene player"};
    // A script that no place lists (a race prize) plays as the place menu plays it, by its asset.
    if (place_cutscene* asset = r.content.asset<place_cutscene>(script)) cs->play_cutscene(asset);
    auto& system = r.world.system<eng::CanvasSystem>();
    const eng::Canvas& canvas = *r.g->CANVASs;
    const eng::Camera& camera = *G::get(&G::cam);
    nui_cutscene_bubble* bubble = cs->speakBUB.get();
    eng::GameObject* hint = r.world.find("ui/groups/special_place_cutscene/player/wait_click/label");
    eng::GameObject* choices = r.world.find("ui/groups/special_place_cutscene/player/chose_btns");
    if (!bubble || !hint || !choices) return {"the cut-scene screen lacks its bubble, tap hint or choice buttons"};
    eng::RectTransform* pointer = nullptr;
    for (eng::Graphic* gr : bubble->tail->gameObject()->getComponentsInChildren<eng::Graphic>(true))
        if (!pointer) pointer = gr->gameObject()->getComponent<eng::RectTransform>();
    int lines = 0;
    bool was_open = false;
    for (int frame = 0; frame < 60 * 60 && ui->cur_group == "special_place_cutscene"; ++frame) {
        r.step(1);
        const bool open = bubble->gameObject()->activeInHierarchy() && bubble->start_phase == 1 && bubble->end_phase == 0 &&
                          !bubble->request.empty() && bubble->request.front().target;
        // A speaker is measured once he stands in his place (a top actor speaks while dropping in).
        const nui_cutscene_obj* actor = open ? bubble->request.front().target->gameObject()->getComponent<nui_cutscene_obj>() : nullptr;
        const bool in_place = actor && actor->hide_phase == 0 && eng::Vec3::distance(actor->TR->localPosition(), actor->POS) < 0.05f;
        if (open && in_place) {
            if (!was_open) ++lines;
            system.layout();
            eng::GameObject* speaker = bubble->request.front().target->gameObject();
            const std::string who = speaker->name + " (\"" + bubble->TXT->text.substr(0, 40) + "...\")";
            // The stage shows in the camera's picture (a window narrower than 16:9 has bars).
            const eng::Vec4 view = camera.pixelRect();
            const eng::Vec2 v0 = canvas.screenToCanvas({view.x, view.y}), v1 = canvas.screenToCanvas({view.x + view.z, view.y + view.w});
            const screen_box window{v0.x, v0.y, v1.x, v1.y};
            screen_box a;
            if (!actor_box(camera, canvas, *speaker, a)) {
                fault(who + " draws nothing");
            } else {
                if (a[0] < window[0] - 1 || a[1] < window[1] - 1 || a[2] > window[2] + 1 || a[3] > window[3] + 1)
                    fault(who + " stands out of the picture: " + show_box(a));
                // Every actor standing on the stage while the line shows (the speaker and those
                // he speaks to) has his feet clear above the controls at the bottom, not on or
                // behind them.
                constexpr float clearance = 8;
                std::vector<screen_box> controls;
                if (cs->wait_click_go->activeSelf()) controls.push_back(rect_box(*hint->getComponent<eng::RectTransform>()));
                if (choices->activeSelf())
                    for (eng::Transform* c : choices->transform()->children()) controls.push_back(rect_box(*c->gameObject()->getComponent<eng::RectTransform>()));
                for (const auto& on_stage : cs->obj_all) {
                    if (!on_stage || on_stage->hide_phase != 0) continue;
                    eng::GameObject* o = on_stage->gameObject();
                    screen_box ob;
                    if (!o->activeInHierarchy() || eng::Vec3::distance(on_stage->TR->localPosition(), on_stage->POS) > 0.05f || !actor_box(camera, canvas, *o, ob)) continue;
                    for (const screen_box& b : controls)
                        if (ob[1] < b[3] + clearance)
                            fault(o->name + " does not stand above the " + (b[3] < 100 ? "tap hint " : "choice buttons ") + show_box(b) + " while " + who + " speaks: " + show_box(ob));
                }
                const screen_box body = rect_box(*bubble->TR->gameObject()->getComponent<eng::RectTransform>());
                const screen_box whole{0, 0, canvas.size().x, canvas.size().y};
                if (body[0] < whole[0] - 1 || body[1] < whole[1] - 1 || body[2] > whole[2] + 1 || body[3] > whole[3] + 1)
                    fault("the bubble reaches out of the window: " + show_box(body));
                if (!pointer) {
                    fault("the bubble has no pointer");
                } else {
                    eng::Vec2 c[4];
                    pointer->canvasCorners(c);
                    eng::Vec2 tip = c[0];
                    for (const auto& p : c)
                        if (p.y < tip.y) tip = p;
                    if (!boxes_meet(rect_box(*pointer), body)) fault("the pointer floats off the bubble: " + show_box(rect_box(*pointer)) + " under " + show_box(body));
                    if (tip.x < a[0] || tip.x > a[2])
                        fault("the pointer's tip at x " + std::to_string(static_cast<int>(tip.x)) + " misses " + who + " at " + show_box(a));
                    if (tip.y < a[3] - 0.25f * (a[3] - a[1])) fault("the pointer's tip hides " + who + "'s head: tip at y " + std::to_string(static_cast<int>(tip.y)) + ", he at " + show_box(a));
                    // The speaker is not lost in another actor's picture: an actor whose
                    // rectangle holds most of his, with the pointer's tip over both, is what
                    // the pointer seems to show.
                    for (const auto& other : cs->obj_all) {
                        if (seated_on_reward) break;
                        eng::GameObject* o = other ? other->gameObject() : nullptr;
                        screen_box ob;
                        if (!o || o == speaker || !actor_box(camera, canvas, *o, ob)) continue;
                        const float w = std::max(0.0f, std::min(a[2], ob[2]) - std::max(a[0], ob[0]));
                        const float h = std::max(0.0f, std::min(a[3], ob[3]) - std::max(a[1], ob[1]));
                        const float covered = w * h / std::max(1.0f, (a[2] - a[0]) * (a[3] - a[1]));
                        if (covered > 0.75f && tip.x >= ob[0] && tip.x <= ob[2])
                            fault("the pointer's tip at x " + std::to_string(static_cast<int>(tip.x)) + " shows " + o->name + " " + show_box(ob) +
                                  ", which covers " + who + " at " + show_box(a));
                    }
                }
            }
        }
        was_open = open && in_place;
        if (cs->wait_click_go->activeSelf() || cs->hided_btns->activeSelf()) cs->press_btn("wait_click");
        else if (choices->activeSelf()) {
            if (!choose_a && !cs->chose_btn_go[1]) break;
            choose_a ? cs->chose_btn_A() : cs->chose_btn_B();
            if (script.rfind("cs_tavern", 0) == 0) break;  // its choices leave for an offer or the shop
        }
    }
    if (lines == 0) fault("no line was shown to a speaker");
    return out;
}

}  // namespace

TEST(Layout, CutScenesShowEverySpeakerInTheWindowWithThePointerOverHim) {
    // The motel's first visit, both ways it goes on, the tavern's welcome and a race prize, whose
    // bike rises under the speaking hero.
    for (window_size s : {window_size{1280, 720}, window_size{1024, 768}, window_size{1920, 1080}, window_size{2560, 1080}, window_size{800, 600}}) {
        std::vector<std::string> faults;
        for (bool stay : {true, false}) {
            sized_game r(s);
            for (const auto& f : speaker_faults(r, "cs_motel_first_visit", stay, name_of(s) + (stay ? " stay" : " ride on"))) faults.push_back(f);
        }
        for (const char* script : {"cs_tavern_visit", "cs_race_prize"}) {
            sized_game r(s);
            const bool prize = std::string(script) == "cs_race_prize";
            for (const auto& f : speaker_faults(r, script, false, name_of(s), prize)) faults.push_back(f);
        }
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
    }
}

TEST(Layout, NotEnoughCoinsShowsAWayOnThatOpensTheCoinPackOfferAboveThePerkButtons) {
    sized_game r({1280, 720});
    nui* ui = G::get(&G::NUI);
    nui_shop* shop = G::get(&G::SHOP);
    message* msg = G::get(&G::MESSAGE);
    ASSERT_TRUE(ui && shop && msg);
    r.show("subshop_bike");
    msg->show("not_enough_money");
    r.step(60);
    auto& system = r.world.system<eng::CanvasSystem>();
    system.layout();
    eng::GameObject* next = msg->next_BTN_GO.get();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->activeInHierarchy()) << "the message shows a button to go on";
    const screen_box window{0, 0, r.g->CANVASs->size().x, r.g->CANVASs->size().y};
    const screen_box at = rect_box(*next->getComponent<eng::RectTransform>());
    EXPECT_TRUE(at[0] >= window[0] && at[1] >= window[1] && at[2] <= window[2] && at[3] <= window[3]) << show_box(at);

    msg->press_this();
    r.step(30);
    system.layout();
    EXPECT_EQ(shop->cur_subshop_name(), "subshop_perks") << "the way on leads to the coin packs";
    eng::GameObject* banner = shop->pregold_item_BTN.get();
    ASSERT_TRUE(banner && banner->activeInHierarchy());
    const screen_box b = rect_box(*banner->getComponent<eng::RectTransform>());
    eng::GameObject* tiles = nullptr;
    std::function<void(eng::GameObject*)> look = [&](eng::GameObject* go) {
        if (go->name == "perk_btns") tiles = go;
        for (eng::Transform* c : go->transform()->children())
            if (!tiles) look(c->gameObject());
    };
    look(r.world.find("ui"));
    ASSERT_NE(tiles, nullptr);
    ASSERT_TRUE(tiles->activeInHierarchy());
    for (eng::Button* t : tiles->getComponentsInChildren<eng::Button>())
        EXPECT_FALSE(boxes_meet(b, rect_box(*t->gameObject()->getComponent<eng::RectTransform>())))
            << "the coin-pack banner " << show_box(b) << " under " << t->gameObject()->name;
}

TEST(Layout, ThePlaceMenuShowsTheHeroismMeter) {
    sized_game r({1280, 720});
    r.show("special_place");
    eng::GameObject* menu = r.world.find("ui/groups/special_place");
    ASSERT_NE(menu, nullptr);
    bool shown = false;
    for (nui_heroism* h : menu->getComponentsInChildren<nui_heroism>()) shown = shown || h->isActiveAndEnabled();
    EXPECT_TRUE(shown) << "the meter the place's race waits on";

    // A cut-scene of the place leaves the stage and its bubble to the speakers.
    r.show("special_place_cutscene");
    for (nui_heroism* h : menu->getComponentsInChildren<nui_heroism>(true)) EXPECT_FALSE(h->isActiveAndEnabled()) << "over the cut-scene";
}

TEST(Layout, TheRideTipsFitTheirBubbles) {
    // Every tip a shipped combat shows over the ride (its preset, its text), in every language.
    struct tip {
        std::string preset, text;
    };
    std::vector<tip> tips;
    {
        ride_testing::ride_world shipped;
        for (const task_combat* C : shipped.content.assetsOf<task_combat>())
            for (const auto& phase : C->combat_phases)
                for (const auto* pool : {&phase.MAIN_POOL, &phase.RND_POOL})
                    for (const auto& act : *pool)
                        if (dynamic_cast<const CA_message_preset*>(act.CAS) && act.MW1 && !act.STR2.empty() && act.STR2[0] != '$')
                            tips.push_back({act.MW1->name, act.STR2});
    }
    ASSERT_GT(tips.size(), 5u) << "the combats show no tips";
    for (window_size s : {window_size{1280, 720}, window_size{800, 600}}) {
        sized_game r(s);
        message* msg = G::get(&G::MESSAGE);
        localization* loc = G::get(&G::LOC);
        ASSERT_NE(msg, nullptr);
        ASSERT_NE(loc, nullptr);
        r.show("game");  // the tips show in the ride only
        for (int lang = 1; lang <= loc->language_count(); ++lang) {
            loc->set_lang_N(lang);
            for (const auto& t : tips) {
                message_window* preset = r.content.asset<message_window>(t.preset);
                ASSERT_NE(preset, nullptr) << t.preset;
                msg->show(preset, true, t.text);
                r.step(10);
                auto& system = r.world.system<eng::CanvasSystem>();
                system.layout();
                eng::GameObject* root = r.world.find("ui/message");
                ASSERT_NE(root, nullptr);
                ASSERT_TRUE(msg->GO && msg->GO->activeInHierarchy() && msg->TXT) << t.preset << " is not shown";
                EXPECT_FALSE(msg->TXT->text.empty() || msg->TXT->text == t.text) << t.text << " is not put in words";
                const auto faults = layout_faults(system, *r.g->CANVASs, *root);
                EXPECT_TRUE(faults.empty()) << name_of(s) << " language " << lang << " " << t.preset << " " << t.text << ":\n"
                                            << joined(faults);
            }
        }
        loc->set_lang_N(1);
    }
}

TEST(Layout, TheLongestCutSceneLineFitsTheSpeechBubble) {
    // The shooter's manual, said by the hero after a game he broke nothing in: three lines.
    for (window_size s : {window_size{1280, 720}, window_size{800, 600}}) {
        sized_game r(s);
        nui_special_place_cutscene* cs = G::get(&G::NUIplacecutscene);
        ASSERT_NE(cs, nullptr);
        cs->play_cutscene("cs_motel_first_visit");
        r.step(120);
        nui_cutscene_bubble* bubble = cs->speakBUB.get();
        ASSERT_NE(bubble, nullptr);
        const std::string line = "<color=#FFFFFF> Drifter:</color> " + G::get(&G::LOC)->find_string("bs_manual");
        bubble->add_request(line, nullptr, false, nullptr);
        r.step(30);
        auto& system = r.world.system<eng::CanvasSystem>();
        system.layout();
        ASSERT_EQ(bubble->TXT->text, line);
        const auto faults = layout_faults(system, *r.g->CANVASs, *bubble->gameObject());
        EXPECT_TRUE(faults.empty()) << name_of(s) << ":\n" << joined(faults);
    }
}

TEST(Layout, ThePlaceMenuCardShowsItsEventOrNothingBesideTheButtons) {
    sized_game r({1280, 720});
    r.show("special_place");
    special_place_slider* menu = G::get(&G::SPSLIDER);
    ASSERT_NE(menu, nullptr);
    // An event whose cut-scene is still to be watched keeps its card tucked behind the buttons;
    // one with nothing to watch slides it out with its description.
    s_event_btn_nui* tucked = nullptr;
    s_event_btn_nui* out = nullptr;
    for (auto& b : menu->btns) {
        if (!b || !b->EVENT) continue;
        if (b->EVENT->cutscene && !tucked) tucked = b.get();
        else if (!b->EVENT->cutscene && !out) out = b.get();
    }
    ASSERT_TRUE(tucked && out) << "the motel offers an event with a cut-scene and one without";
    tucked->EVENT->cutscene_finished = false;
    eng::GameObject* selector = r.world.find("ui/groups/special_place/menu/slider/selector");
    eng::GameObject* info = r.world.find("ui/groups/special_place/menu/slider/selector/info_holder/info");
    ASSERT_TRUE(selector && info);
    auto drawn = [&](bool want_info) {
        std::vector<std::string> names;
        for (eng::Graphic* gr : selector->getComponentsInChildren<eng::Graphic>())
            if (gr->isActiveAndEnabled() && (gr->gameObject() == info || gr->transform()->parent()->gameObject() == info) == want_info)
                names.push_back(gr->gameObject()->name);
        return names;
    };
    for (int i = 0; i < 2; ++i) {  // there and back: the card comes out again
        menu->manual_select_cur_btn(tucked, true);
        r.step(60);
        EXPECT_TRUE(drawn(false).empty()) << tucked->EVENT->name << ": the tucked card still draws " << joined(drawn(false));
        EXPECT_FALSE(drawn(true).empty()) << "the info button plays the cut-scene";
        auto& system = r.world.system<eng::CanvasSystem>();
        system.layout();
        const auto faults = layout_faults(system, *r.g->CANVASs, *r.world.find("ui/groups/special_place"));
        EXPECT_TRUE(faults.empty()) << joined(faults);

        menu->manual_select_cur_btn(out, true);
        r.step(60);
        EXPECT_FALSE(drawn(false).empty()) << out->EVENT->name << ": the card shows";
        EXPECT_FALSE(menu->description_text().empty());
        eng::GameObject* text = r.world.find("ui/groups/special_place/menu/slider/selector/description/text");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->activeInHierarchy() && text->getComponent<eng::Text>()->isActiveAndEnabled()) << "with its description";
    }
}

TEST(Layout, TheShopAndThePlaceMenuShowTheCoinsThePlayerHas) {
    for (window_size s : {window_size{1280, 720}, window_size{800, 600}}) {
        sized_game r(s);
        game_state* gs = G::get(&G::GSTATE);
        ASSERT_NE(gs, nullptr);
        gs->set_stat_count("gold", 1234);
        for (const char* group : {"special_place", "shop"}) {
            r.show(group);
            eng::GameObject* label = r.world.find(std::string("ui/groups/") + group + "/coins/count");
            ASSERT_NE(label, nullptr) << group;
            EXPECT_TRUE(label->activeInHierarchy()) << group;
            EXPECT_NE(label->getComponent<eng::Text>()->text.find("1234"), std::string::npos)
                << group << ": " << label->getComponent<eng::Text>()->text;
        }
        // Its tap leads to the coin packs.
        nui_shop* shop = G::get(&G::SHOP);
        ASSERT_NE(shop, nullptr);
        eng::GameObject* button = r.world.find("ui/groups/shop/coins");
        ASSERT_NE(button, nullptr);
        button->getComponent<eng::Button>()->onClick.invoke();
        r.step(30);
        EXPECT_EQ(shop->cur_subshop_name(), "subshop_perks") << name_of(s);
    }
}

TEST(Layout, TheLockMessagesReadInEveryTabsColour) {
    // A locked item's message takes the tab's colour: the price must still stand out from it.
    sized_game r({1280, 720});
    message* msg = G::get(&G::MESSAGE);
    ASSERT_NE(msg, nullptr);
    std::vector<std::string> all;
    for (const char* tab : {"subshop_char", "subshop_bike", "subshop_gun"}) {
        r.show(tab);
        for (const char* lock : {"shop_coin_lock", "shop_story_lock", "shop_gift_lock"}) {
            // The coin lock shows the price, as the shop words it: the coin glyph and the value.
            msg->show(lock, std::string(lock) == "shop_coin_lock" ? "$\u0398600" : std::string());
            if (msg->TXT) msg->TXT->color = G::get(&G::SHOP)->cur_subshop->COLOR;  // as the shop paints it
            r.step(30);
            auto& system = r.world.system<eng::CanvasSystem>();
            system.layout();
            for (const auto& f : layout_testing::readability_faults(system, *r.g->CANVASs, *r.world.find("ui/message")))
                all.push_back(std::string(tab) + " " + lock + ": " + f);
        }
    }
    EXPECT_TRUE(all.empty()) << joined(all);
}

TEST(Layout, EveryEventTypesLabelReadsOnThePlaceMenuButtonSelectedOrNot) {
    // A button's glyph and label take its event type's colour, on the button and on its frame
    // when it is selected.
    sized_game r({1280, 720});
    r.show("special_place");
    special_place_slider* menu = G::get(&G::SPSLIDER);
    ASSERT_TRUE(menu && !menu->btns.empty());
    s_event_btn_nui* b = menu->btns.front().get();
    std::vector<std::string> all;
    for (const char* type : {"story", "place", "daily", "daily_waiting", "side", "race", "arcade"}) {
        const s_event_type* t = r.content.asset<s_event_type>(type);
        ASSERT_NE(t, nullptr) << type;
        for (bool selected : {false, true}) {
            menu->manual_select_cur_btn(selected ? b : menu->btns.back().get(), false);
            r.step(40);  // the frame opens or closes
            if (b->ICO) b->ICO->color = t->color;
            if (b->descript) b->descript->color = t->color;
            auto& system = r.world.system<eng::CanvasSystem>();
            system.layout();
            for (const auto& f : layout_testing::readability_faults(system, *r.g->CANVASs, *b->gameObject()))
                if (f.find("new/") == std::string::npos) all.push_back(std::string(type) + (selected ? " selected: " : ": ") + f);
        }
    }
    EXPECT_TRUE(all.empty()) << joined(all);
}

TEST(Layout, AScreenShowsNoPictureOfAnotherScreen) {
    // What a screen group's tree draws shows only while that group (or an overlay of it) shows:
    // a plate left switched on in a hidden group would stand over every other screen.
    sized_game r({1280, 720});
    nui* ui = G::get(&G::NUI);
    eng::GameObject* groups = r.world.find("ui/groups");
    ASSERT_TRUE(ui && groups);
    std::vector<std::string> names;
    for (const auto& grp : ui->nui_groups)
        if (grp) names.push_back(grp->gameObject()->name);
    std::vector<std::string> all;
    for (const std::string& name : names) {
        r.show(name);
        const std::vector<eng::GameObject*> own = r.screen_roots(name);
        for (eng::Transform* t : groups->transform()->children()) {
            eng::GameObject* other = t->gameObject();
            if (other->name == name) continue;
            bool in_view = false;
            for (eng::GameObject* o : own) in_view = in_view || o == other || sized_game::is_inside(o, other) || sized_game::is_inside(other, o);
            if (in_view) continue;
            // An overlay shown with this screen (the shop's tab, the finish's strip) has its elements on.
            bool overlay = false;
            if (auto* grp = other->getComponent<nui_group>())
                for (const auto& e : grp->nui_elements) overlay = overlay || (e && e->activeInHierarchy());
            if (overlay) continue;
            for (eng::Graphic* gr : other->getComponentsInChildren<eng::Graphic>()) {
                bool part_of_view = false;
                for (eng::GameObject* o : own) part_of_view = part_of_view || gr->gameObject() == o || sized_game::is_inside(gr->gameObject(), o);
                if (!part_of_view && gr->isActiveAndEnabled() && gr->color.a > 0.05f)
                    all.push_back(name + ": " + other->name + "/.../" + gr->gameObject()->name + " draws");
            }
        }
    }
    EXPECT_TRUE(all.empty()) << joined(all);
}
