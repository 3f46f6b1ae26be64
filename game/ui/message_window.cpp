#include "game/ui/message_window.h"

#include "engine/content/Registration.h"

ENG_KIND(message_window)
