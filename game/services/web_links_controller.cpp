#include "game/services/web_links_controller.h"

#include "engine/content/Registration.h"

ENG_KIND(web_links_controller)
