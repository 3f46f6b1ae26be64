/*
 * Opens outward links on the device, found by asset name or given directly.
 */
#include "game/services/web_links_controller.h"

#include "engine/content/Registration.h"
#include "engine/device/Device.h"
#include "game/services/web_link.h"

ENG_KIND(web_links_controller)

void web_links_controller::open_link_by_name(const std::string& name) {
    for (web_link* l : links) {
        if (l && l->name == name) {
            // The search ends here even if this link's address is empty; a later namesake is not
            // tried.
            open_link(l);
            return;
        }
    }
}

void web_links_controller::open_link(web_link* link) {
    if (!link || link->android_link.empty()) return;
    eng::Device::openUrl(link->android_link);
}
