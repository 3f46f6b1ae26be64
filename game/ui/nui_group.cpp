#include "game/ui/nui_group.h"

#include "engine/content/Registration.h"

void nui_group::awake() {}
void nui_group::show() { gameObject()->setActive(true); }
void nui_group::hide() { gameObject()->setActive(false); }

ENG_KIND(nui_group)
