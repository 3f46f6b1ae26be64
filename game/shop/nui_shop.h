#pragma once
// The shop: sub-shops of riders, bikes, perk packs and guns, each an ordered item list. While the
// screen group "shop" shows, the player picks an item on the item wheel; the showroom shows its
// model on a flat piece of road, and an open item becomes the current rider, bike or gun at once
// while a locked one shows why it is locked. The shop also keeps the bike list by level, the
// pre-race bike choice and the memory of what the player lacked coins for.
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {
class Text;
class Material;
class AnimationClip;
}
class nui_shop_selector;
class nui_subshop_item_inspector;
class items_shop_group;
class item;
class item_perk_shop;
class property;
class game_state;

class nui_shop : public eng::Behaviour {
public:
    struct _subshop {
        std::string name;                      // also the name of its overlay screen group
        items_shop_group* ITEMS_SG = nullptr;  // its items; a sub-shop without one holds none
        eng::Ref<eng::Transform> BTN_TR;       // its tab button
        eng::Ref<eng::Text> BTN_TXT;
        eng::Color COLOR = eng::Color::white();  // tint of its texts, lock messages, unavailable look, wheel
        eng::Event updateEV;                   // fired when the sub-shop opens
        eng::Vec3 camcontrol_ang{5, 90, 0};    // camera pose in this sub-shop
        eng::Vec3 camcontrol_pos{-1.8f, 0.5f, 0};
        float camcontrol_fov = 60;
        std::vector<eng::Ref<eng::Text>> paint_txt;  // painted with COLOR at start-up
        float bike_xoffset = 0;
        float biker_xoffset = 0;
        std::string rotate_obj;                // "bike" or "biker": the model a drag turns

        _subshop() = default;
        _subshop(std::string n, items_shop_group* items = nullptr) : name(std::move(n)), ITEMS_SG(items) {}

        template <class V> void fields(V& v) {
            v("name", name)("ITEMS_SG", ITEMS_SG)("BTN_TR", BTN_TR)("BTN_TXT", BTN_TXT)("COLOR", COLOR)("updateEV", updateEV)
             ("camcontrol_ang", camcontrol_ang)("camcontrol_pos", camcontrol_pos)("camcontrol_fov", camcontrol_fov)
             ("paint_txt", paint_txt)("bike_xoffset", bike_xoffset)("biker_xoffset", biker_xoffset)("rotate_obj", rotate_obj);
        }
    };

    std::string request_on_start;          // asset name of an item to show when the shop next starts
    eng::Ref<eng::GameObject> shop_bike;   // the showroom's models, named after their templates
    eng::Ref<eng::GameObject> shop_biker;
    eng::Ref<eng::GameObject> shop_gun;
    std::string first_subshop;             // opened at every shop start
    _subshop* cur_subshop = nullptr;       // the current sub-shop (one of `subshop`)
    bool preracing_mode = false;           // the shop was opened to choose a bike for a race
    eng::Ref<eng::GameObject> preracing_btn;
    item* pregold_item = nullptr;          // what the player lacked coins for ...
    int pregold_coinprice_value = 0;       // ... or the amount they lacked; at most one is set
    eng::Ref<eng::GameObject> pregold_item_BTN;
    eng::Ref<eng::Text> bike_quotesbox;
    eng::AnimationClip* aim = nullptr;     // the rider's aiming pose in the gun sub-shop
    eng::Ref<eng::Text> gun_lvl;
    eng::Ref<eng::Text> gun_props;
    std::vector<_subshop> subshop;         // in tab order; index 1 is the bike sub-shop, index 2 the perk packs
    eng::Ref<nui_shop_selector> SELECTOR;  // the item wheel
    eng::Ref<eng::Transform> navi_selector;  // the marker on the current sub-shop's tab
    item* inspected_item = nullptr;
    eng::Material* unavailable_mat = nullptr;  // the look of locked models
    eng::Vec3 slowpos;                     // eased camera target
    eng::Vec3 sloweul;
    float slowfov = 0;
    float bike_xoffset = 0;                // eased model offsets
    float biker_xoffset = 0;
    eng::Vec3 bikepos;                     // resting places of the models
    eng::Vec3 bikerpos;
    eng::Ref<eng::Transform> rotator;      // the drag handle that turns the models
    float rotator_old_pos = 0;
    float rotator_cof = 0;
    float rotator_reset = 0;
    float rotator_lerp_y = 0;
    eng::AnimationCurve xz_scale;          // pop-in scale over the phase
    eng::AnimationCurve y_scale;
    float bike_scale = 0;                  // pop-in phases, 1 at creation falling to 0
    float biker_scale = 0;
    float gun_scale = 0;
    eng::Ref<nui_subshop_item_inspector> SUBSHOP_ITEM_INSPECTOR;  // the perk-shop inspector

    template <class V> void fields(V& v) {
        v("request_on_start", request_on_start)("shop_bike", shop_bike)("shop_biker", shop_biker)("shop_gun", shop_gun)
         ("first_subshop", first_subshop)("preracing_mode", preracing_mode)("preracing_btn", preracing_btn)
         ("pregold_item", pregold_item)("pregold_coinprice_value", pregold_coinprice_value)("pregold_item_BTN", pregold_item_BTN)
         ("bike_quotesbox", bike_quotesbox)("aim", aim)("gun_lvl", gun_lvl)("gun_props", gun_props)("subshop", subshop)
         ("SELECTOR", SELECTOR)("navi_selector", navi_selector)("inspected_item", inspected_item)
         ("unavailable_mat", unavailable_mat)("slowpos", slowpos)("sloweul", sloweul)("slowfov", slowfov)
         ("bike_xoffset", bike_xoffset)("biker_xoffset", biker_xoffset)("bikepos", bikepos)("bikerpos", bikerpos)
         ("rotator", rotator)("rotator_old_pos", rotator_old_pos)("rotator_cof", rotator_cof)("rotator_reset", rotator_reset)
         ("rotator_lerp_y", rotator_lerp_y)("xz_scale", xz_scale)("y_scale", y_scale)("bike_scale", bike_scale)
         ("biker_scale", biker_scale)("gun_scale", gun_scale)("SUBSHOP_ITEM_INSPECTOR", SUBSHOP_ITEM_INSPECTOR);
    }
    template <class M> static void methods(M& m) {
        m("start_shop", &nui_shop::start_shop)("end_shop", &nui_shop::end_shop)("start_subshop", &nui_shop::start_subshop)
         ("press_pregold_item_BTN", &nui_shop::press_pregold_item_BTN)("clear_pregold_item_BTN", &nui_shop::clear_pregold_item_BTN)
         ("update_subshop_upg", &nui_shop::update_subshop_upg)("refresh_inspected_item", &nui_shop::refresh_inspected_item)
         ("check_click_rotator", &nui_shop::check_click_rotator);
    }

    // The name of the current sub-shop; empty before the first one opens.
    const std::string& cur_subshop_name() const;

    // ---- Sub-shops, lookups, inspection and locks -------------------------------------------
    // The first item (sub-shops in order) whose template bears `name`: the showroom's lookup.
    item* item_by_name(const std::string& name) const;
    // Opens the sub-shop of the first item of asset name `name`, wheels to it and inspects it.
    void show_item_by_name(const std::string& name);
    // The first perk-shop pack of asset name `name`, or none.
    item_perk_shop* ips_by_name(const std::string& name) const;
    // Click, the inspector shows the pack, the wheel (when active) goes to its index.
    void show_item_perk_shop(item_perk_shop* IPS);
    // Inspects item `index` of the current sub-shop: its model, lock or equip, labels.
    void set_subshop_inspected_item(int index);
    void update_cur_subshop();
    void update_subshop_char();
    void update_subshop_bike();
    void update_subshop_gun();
    void update_subshop_upg();
    // The lock rule for a shown model: message, unavailable material.
    void check_opened(eng::GameObject* model);
    // Locked models are put back to the current rider, bike and gun.
    void check_cur_oppened() { check_cur_oppened(false); }
    void check_cur_oppened(bool purchase);

    // ---- Showroom and visits ------------------------------------------------------------------
    // Start-up: each sub-shop's paint_txt takes its COLOR.
    void ManualStart();
    void start_shop();
    void end_shop();
    void start_subshop(const std::string& name);
    void reload_shop_biker(eng::GameObject* prefab);
    void reload_shop_bike(eng::GameObject* prefab);
    void reload_shop_gun(eng::GameObject* prefab);
    void reload_shop_biker();
    void reload_shop_bike();
    void reload_shop_gun();
    void reload_cur_subshop();
    void set_gun_parent(eng::Transform* parent);
    void refresh_inspected_item() {}
    void check_click_rotator() {}

    // ---- Bike list, pre-race mode, pre-gold memory ---------------------------------------------
    // Start-up, before saved progress: the bike sub-shop ordered and grouped by bike level.
    void prepare_bike_list();
    void set_pregold_item(item* IT);
    void set_pregold_coinprice_value(int amount);
    void set_clear_pregold();
    item* get_pregold_item() const { return pregold_item; }
    int get_pregold_coinprice_value() const { return pregold_coinprice_value; }
    void clear_pregold_item_BTN();
    void press_pregold_item_BTN();
    // Appends "\n" + name + " " and level marks of each property above 0 to the text.
    static void print_props(eng::Text* txt, const std::vector<property*>& props);

    void update() override;
    void lateUpdate() override;

private:
    // The rider model idles with the gun at its gun slot, or aims with it in the right hand.
    void pose_rider(bool aiming);
    // An open model's item becomes the progress state's current rider, bike or gun.
    void equip_if_open(eng::GameObject* model, eng::Ref<eng::GameObject> game_state::*current);
    // An inert copy of a template, named after it, its saved property levels loaded.
    eng::GameObject* make_model(eng::GameObject* prefab);
};
