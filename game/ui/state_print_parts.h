#pragma once
// The pieces the print kinds are built from: glyphs, localised texts and numbers appended to a
// label's text, and the state they read (the hero, the shop's showroom, the current screen
// group). Anything missing reads as absent, so a kind can print nothing for its step.
#include <string>
#include <string_view>

#include "game/ui/nui_pl_state_controller_action.h"

class symbols;
class biker;
class nui_shop;
class gun_props;
class properties;
class property;
namespace eng {
class GameObject;
}

namespace state_print {

using step = nui_pl_state_controller_v2::_prints;

// The rich-text colour of a switched-off setting.
inline constexpr std::string_view kOffColour = "<color=#9E354DFF>";

// The glyph held in a field of the glyph table (nothing without the table).
void glyph(std::string& out, std::string symbols::*field);
// The text of a localisation id in the selected language ("$" + id without localisation).
void localised(std::string& out, std::string_view id);

// The hero rider, or null.
biker* hero();
// The shop, or null.
nui_shop* shop();
// True while `name` is the current screen group.
bool in_group(std::string_view name);
// True while the shop is the current group and shows the named sub-shop.
bool in_subshop(std::string_view name);
// The showroom's models, or null.
eng::GameObject* shown_bike();
eng::GameObject* shown_rider();
eng::GameObject* shown_gun();
// The gun properties of the showroom's gun, or of the hero's gun; null when there is none.
gun_props* shown_gun_props();
gun_props* hero_gun_props();
// The named property of an object's property list, or null.
property* prop_of(eng::GameObject* go, const std::string& name);
property* prop_of(properties* list, const std::string& name);

}  // namespace state_print
