#include "game/services/analytics.h"

#include "engine/content/Registration.h"

ENG_KIND(analytics)
