/*
 * Switches its object off in the first update that finds status false.
 */
#include "game/ui/nui_element.h"

#include "engine/content/Registration.h"

void nui_element::update() {
    if (!status) gameObject()->setActive(false);
}

ENG_KIND(nui_element)
