#include "game/story/challenge.h"

#include "engine/content/Registration.h"

float challenge::need_count() const {
    if (lvls_count.empty()) return 0;
    if (lvl >= 0 && lvl < static_cast<int>(lvls_count.size())) return lvls_count[static_cast<size_t>(lvl)];
    return lvls_count.back();
}

ENG_KIND(challenge)
