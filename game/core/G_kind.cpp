// The hub's kind: its registration and the walk of its field list. The hub has the longest field
// list in the game, and each visitor's pass over it is a large function; kept apart from the
// hub's start-up code, an edit there does not compile them again.
#include "game/core/G.h"

#include <string>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/pool_controller.h"
#include "game/core/save_load.h"
#include "game/core/symbols.h"
#include "game/player/_fader.h"
#include "game/player/cam.h"
#include "game/player/effects.h"
#include "game/player/hero_control.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/screens/nui_camera.h"
#include "game/screens/nui_special_place.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/services/ADmob_controller.h"
#include "game/services/FlurryStart.h"
#include "game/services/ad_pur_holder.h"
#include "game/services/analytics.h"
#include "game/services/web_links_controller.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/item_type_presets.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/roulette/perks_roulette.h"
#include "game/story/arcade.h"
#include "game/story/arcade_event_info_controller.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_main.h"
#include "game/story/special_place_slider.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_confirm_dialog.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_mission_lable.h"
#include "game/ui/nui_settings.h"
#include "game/world/loot_controller.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

namespace {

// Collects the names of the hub's reference fields (object, component and asset references)
// that are not set. Lists, records and plain values are not references and are skipped.
class unset_reference_finder {
public:
    std::vector<std::string> names;
    template <class T> unset_reference_finder& operator()(const char* name, T& field) {
        if constexpr (eng::IsRef<T>::value || eng::AssetPointer<T>) {
            if (!field) names.emplace_back(name);
        }
        return *this;
    }
};

}  // namespace

std::vector<std::string> G::missing_references() {
    unset_reference_finder finder;
    fields(finder);
    return finder.names;
}

ENG_KIND(G)
