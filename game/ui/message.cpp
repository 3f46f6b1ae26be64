#include "game/ui/message.h"

#include "engine/content/Registration.h"
#include "game/ui/message_window.h"

ENG_KIND(message)
