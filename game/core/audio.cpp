#include "game/core/audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/content/Registration.h"

void audio::ASS_add(eng::AudioSource* AS) {
    if (!AS) return;
    if (std::any_of(ASS.begin(), ASS.end(), [&](const eng::Ref<eng::AudioSource>& r) { return r.get() == AS; })) return;
    ASS.push_back(eng::Ref<eng::AudioSource>(AS));
}

ENG_KIND(audio)
