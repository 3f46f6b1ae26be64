#include "game/enemies/ene_king.h"

#include "engine/content/Registration.h"
#include "game/player/biker.h"
#include "game/ui/message_window.h"
#include "game/world/obj.h"

ENG_KIND(ene_king)
