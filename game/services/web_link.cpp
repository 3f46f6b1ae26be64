#include "game/services/web_link.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/services/web_links_controller.h"

ENG_KIND(web_link)

void web_link::open_link() {
    if (android_link.empty()) return;
    eng::Log::info("open android_link " + android_link);
    // The device refuses anything but an http or https link, and says so in the log.
    eng::Device::openUrl(android_link);
}
