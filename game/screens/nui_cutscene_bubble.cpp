#include "game/screens/nui_cutscene_bubble.h"

#include <cstddef>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/soundUnit.h"
#include "game/ui/ui_place.h"

namespace {

// Characters, not bytes: a Cyrillic line speaks as long as a Latin one of the same length.
int char_count(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// The pop curve at a phase; without a hub the pop is linear.
float pop(float phase) { return G::AME ? G::AME->curves.bomb_scale.evaluate(phase) : phase; }

}  // namespace

void nui_cutscene_bubble::add_request(const std::string& STR, eng::Transform* new_target, bool tail_on, soundUnit* speak_sound) {
    speak_total_timer = eng::math::clamp((static_cast<float>(char_count(STR)) - 30) * 0.02f, 0.2f, 0.75f);
    speak_culldown = eng::Random::range(0.0f, 0.05f);
    eng::GameObject* go = gameObject();
    // A close request while the bubble is hidden has nothing to close.
    if (STR.empty() && !go->activeSelf()) return;
    request.push_back({STR, new_target, speak_sound, tail_on});
    if (!go->activeSelf()) go->setActive(true);
}

void nui_cutscene_bubble::hide() {
    start_phase = end_phase = 0;
    eng::GameObject* go = gameObject();
    if (!go->activeSelf()) return;
    if (IMR1) IMR1->color = eng::Color(0, 0, 0, 0);
    if (IMR2 && IMR1) IMR2->color = IMR1->color;
    if (TXT) TXT->color = eng::Color(1, 1, 1, 0);
    ui_place::place_local(TR, {0, 3000, 0});
    request.clear();  // keeps the queue's storage for the next lines
    go->setActive(false);
}

void nui_cutscene_bubble::update() {
    const float dt = eng::Time::unscaledDeltaTime();
    auto point_tail = [this](const _request& r) {
        if (!tail) return;
        const float x = r.target ? eng::math::clamp(r.target->localPosition().z * 280, -280.0f, 280.0f) : 0.0f;
        ui_place::place_local(tail, {x, 0, 0});
    };
    auto show = [this](float a, float y) {
        ui_place::place_local(TR, {0, y, 0});
        if (IMR1) IMR1->color = eng::Color(0, 0, 0, 0.75f * a);
        if (TXT) TXT->color = eng::Color(1, 1, 1, a);
    };

    if (!request.empty() || start_phase > 0) {
        if (start_phase == 0) {
            // A new text: shown, with the tail under its speaker.
            const _request& r = request.front();
            if (TXT) TXT->text = r.STR;
            point_tail(r);
            if (tail) tail->setLocalScale({r.TAIL ? 1.0f : 0.0f, 1, 1});
        } else if (!request.empty() && request.front().target) {
            point_tail(request.front());  // the tail follows a moving speaker
        }

        if (start_phase < 1) {
            start_phase = eng::math::clamp01(start_phase + dt * 8);
            const float a = pop(start_phase);
            show(a, 130 + 20 * a);
        }

        // Another request waits (or none is left): the shown text pops out.
        if (request.size() != 1 && start_phase == 1) {
            end_phase = eng::math::clamp01(end_phase + dt * 8);
            const float a = pop(1 - end_phase);
            show(a, 170 - 20 * a);
            if (end_phase == 1) {
                if (!request.empty()) {
                    start_phase = end_phase = 0;
                    request.erase(request.begin());
                    // Close requests behind it are spent with it.
                    for (std::size_t left = request.size(); left > 0 && !request.empty() && request.front().STR.empty(); --left)
                        request.erase(request.begin());
                }
                if (request.empty()) hide();
            }
        }

        if (!request.empty() && speak_total_timer > 0 && end_phase == 0) {
            speak_total_timer -= dt;
            speak_culldown -= dt;
            if (speak_culldown < 0 && request.front().speak_sound) {
                speak_culldown = eng::Random::range(0.05f, 0.2f);
                if (audio* A = G::get(&G::AUDIO)) A->play(request.front().speak_sound);
            }
        }
    }
    if (IMR1 && IMR2) IMR2->color = IMR1->color;
}

ENG_KIND(nui_cutscene_bubble)
