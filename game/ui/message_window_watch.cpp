/*
 * Passes the disabling of its object on to the message, when one is set.
 */
#include "game/ui/message_window_watch.h"

#include "engine/content/Registration.h"
#include "game/ui/message.h"

void message_window_watch::onDisable() {
    if (message* M = MSG.get()) M->window_switched_off();
}

ENG_KIND(message_window_watch)
