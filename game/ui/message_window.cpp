#include "game/ui/message_window.h"

#include "engine/content/Registration.h"
#include "game/core/property.h"
#include "game/core/soundUnit.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/ui/message_action.h"

void message_window::show_this(message* M) { show_this(M, "", ""); }
void message_window::show_this(message* M, const std::string& defult_TXT) { show_this(M, "", defult_TXT); }
void message_window::show_this(message*, const std::string&, const std::string&) {}

ENG_KIND(message_window)
