#include "game/services/AppsFlyerObject.h"

#include "engine/content/Registration.h"
#include "engine/services/Attribution.h"

ENG_KIND(AppsFlyerObject)

// The key comes from the build (DUSKROVER_ATTRIBUTION_KEY, empty by default); only this file sees it.
#ifndef DUSKROVER_ATTRIBUTION_KEY
#define DUSKROVER_ATTRIBUTION_KEY ""
#endif

AppsFlyerObject::AppsFlyerObject() : dev_key(DUSKROVER_ATTRIBUTION_KEY) {}

void AppsFlyerObject::start() {
    // The platform keeps running for the rest of the run: a second game scene does not start it again.
    eng::Attribution::start(dev_key);
}
