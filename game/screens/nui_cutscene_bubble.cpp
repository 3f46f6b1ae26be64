#include "game/screens/nui_cutscene_bubble.h"

#include "engine/content/Registration.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/soundUnit.h"

void nui_cutscene_bubble::add_request(const std::string& STR, eng::Transform* new_target, bool tail_on, soundUnit* speak_sound) {
    request.push_back({STR, new_target, speak_sound, tail_on});
}

void nui_cutscene_bubble::hide() { request.clear(); }
void nui_cutscene_bubble::update() {}

ENG_KIND(nui_cutscene_bubble)
