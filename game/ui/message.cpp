#include "game/ui/message.h"

#include "engine/content/Registration.h"

ENG_KIND(message)
