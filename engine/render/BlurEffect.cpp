/*
 * Registers the blur component as a kind; its settings are in the header.
 */
#include "engine/render/BlurEffect.h"

#include "engine/content/Registration.h"

ENG_KIND(eng::BlurEffect)
