#include "game/ui/nui_group.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/ui/nui_element.h"

void nui_group::awake() { hide(); }

void nui_group::show() {
    if (click_sound)
        if (audio* au = G::get(&G::AUDIO)) au->click();
    for (const auto& ref : nui_elements) {
        eng::GameObject* go = ref.get();
        if (!go) continue;
        if (auto* e = go->getComponent<nui_element>()) e->status = true;
        go->setActive(true);
    }
    start_event.invoke();
    if (pause_control == _pause_control::pause) eng::Time::setTimeScale(0);
    else if (pause_control == _pause_control::unpause) eng::Time::setTimeScale(1);
}

void nui_group::hide() {
    for (const auto& ref : nui_elements) {
        eng::GameObject* go = ref.get();
        if (!go) continue;
        // Such an element goes off in its own next step, so a hide and a show in the same frame
        // leave it on; any other goes off now.
        if (auto* e = go->getComponent<nui_element>()) e->status = false;
        else go->setActive(false);
    }
}

ENG_KIND(nui_group)
