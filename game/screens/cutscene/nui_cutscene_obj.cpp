#include "game/screens/cutscene/nui_cutscene_obj.h"

#include "engine/content/Registration.h"

void nui_cutscene_obj::hide_this() {}
void nui_cutscene_obj::clone_from(const nui_cutscene_obj*) {}
void nui_cutscene_obj::update() {}

ENG_KIND(nui_cutscene_obj)
