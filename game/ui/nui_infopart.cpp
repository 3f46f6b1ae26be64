#include "game/ui/nui_infopart.h"

#include "engine/content/Registration.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void nui_infopart::onEnable() {}
void nui_infopart::onDisable() {}
void nui_infopart::update() {}

ENG_KIND(nui_infopart)
