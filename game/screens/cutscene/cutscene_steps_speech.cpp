// Step kinds of speech: a character's (or the narrator's) line in the speech bubble, and closing
// the bubble.
#include "game/core/audio.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/screens/cutscene/cutscene_steps.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/s_npc.h"

namespace cutscene_steps {

namespace {

// A male rider leaves the switch by `break` and gets the final return, which also answers for a
// value outside the three cases.
const char* voice_of(biker::_gender g) {
    switch (g) {
    case biker::_gender::female: return "voice_woman";
    case biker::_gender::skull: return "voice_monster";
    case biker::_gender::male: break;
    }
    return "voice_man";
}

}  // namespace

void npc_speak(player& p, const step& s, std::string& note) {
    // The next step follows 0.2 s later, whether or not anything was said.
    p.hold_timer = 0.2f;
    // A character asset takes precedence over the typed name. Either way the text has to match the
    // stage object's name, since that is how the actor is looked up.
    const std::string& speaker = s.NPC ? s.NPC->name : s.STRING1;
    nui_cutscene_bubble* bubble = p.speakBUB.get();
    if (speaker.empty()) {
        const std::string line = p.say_string(s.STRING2);
        // The narrator has no actor, so the request carries no transform and no name prefix, and
        // no voice sound is played.
        if (bubble) bubble->add_request(line, nullptr, false, nullptr);
        note = "narrator: " + line;
        return;
    }
    nui_cutscene_obj* a = find_actor(p, speaker);
    if (!a) {
        note = "no actor \"" + speaker + "\" on the stage, nothing said";
        return;
    }
    const std::string line = p.say_string(s.STRING2);
    std::string text;
    if (biker* b = a->gameObject()->getComponent<biker>()) {
        // Only an actor with a rider component has a voice and its own name and colour. Any other
        // speaks without a sound under its object name in one fixed colour.
        if (audio* au = G::get(&G::AUDIO)) au->play(voice_of(b->gender));
        text = "<color=" + player::ToRGBHex(b->cs_color) + "> " + localised(b->cs_name) + ":</color> " + line;
    } else {
        text = "<color=#F65D3AFF> " + speaker + ":</color> " + line;
    }
    if (bubble) bubble->add_request(text, a->transform(), true, nullptr);
    note = speaker + ": " + line;
}

void hide_speakbubble(player& p, const step&, std::string&) {
    if (p.speakBUB) p.speakBUB->clear_request();
}

}  // namespace cutscene_steps
