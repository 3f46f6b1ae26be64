#include "game/ui/nui.h"

#include "engine/content/Registration.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_infopart.h"
#include "game/ui/nui_part.h"

void nui::manualStart() {
    if (G::AME) SPTLPcam = G::get(&G::cam);
    nui_groups.clear();
    if (!nui_groups_root) return;
    // A child without a group component is no screen: it stays out of the list, so that every
    // entry is a group.
    for (eng::Transform* child : nui_groups_root->children())
        if (auto* g = child->gameObject()->getComponent<nui_group>()) nui_groups.push_back(g);
    for (nui_part* anim : nui_groups_root->gameObject()->getComponentsInChildren<nui_part>(true)) anim->make_room();
}

nui_group* nui::find_group(const std::string& name) const {
    for (const auto& g : nui_groups)
        if (g && g->gameObject()->name == name) return g.get();
    return nullptr;
}

void nui::push_history(const std::string& name) {
    history.push_back(name);
    if (history.size() > history_limit) history.erase(history.begin());
}

void nui::show_cur() {
    if (nui_group* old = cur_group_S.get()) old->end_event.invoke();
    cur_group_S = nullptr;
    for (const auto& g : nui_groups)
        if (g) g->hide();
    nui_group* next = find_group(cur_group);
    if (!next) return;  // no such group (or none asked for): all stay hidden, the info texts stay put
    if (nui_controller* c = G::get(&G::NUIcontroller))
        if (eng::Transform* root = c->info_part_root.get()) {
            const float y = next->hide_info ? 600.0f : 0.0f;
            // Under the canvas a rectangle is placed by its anchored position.
            if (auto* rt = root->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt({0, y, 0});
            else root->setLocalPosition({0, y, 0});
        }
    cur_group_S = next;
    next->show();
}

void nui::show_group(const std::string& name) {
    if (name == cur_group) return;
    last_group = cur_group;
    cur_group = name;
    push_history(name);
    show_cur();
}

void nui::show_group(const std::string& name, const std::string& next) {
    show_next_group = next;
    show_group(name);
}

void nui::next_group() {
    if (show_next_group == cur_group) return;
    last_group = cur_group;
    cur_group = show_next_group;
    push_history(cur_group);
    show_next_group.clear();
    show_cur();
}

void nui::previous_group() {
    if (history.size() < 2) return;
    last_group = cur_group;
    history.pop_back();
    cur_group = history.back();
    show_cur();
}

void nui::delay_show_group(const std::string& name, float delay_timer) {
    delay_show_group_timer = delay_timer;
    // The timer runs even for the current name: when it ends, that group is shown once more.
    if (name == cur_group) return;
    for (const auto& g : nui_groups)
        if (g) g->hide();
    last_group = cur_group;
    cur_group = name;
    push_history(name);
    // cur_group_S still names the old group: its update runs until the switch, its end then.
}

void nui::pause_to_game() {
    if (audio* au = G::get(&G::AUDIO)) au->click();
    delay_show_group("game", 0.25f);
}

void nui::add_group(const std::string& name) {
    if (nui_group* g = find_group(name)) g->show();
}

void nui::remove_group(const std::string& name) {
    if (nui_group* g = find_group(name)) g->hide();
}

void nui::clear() {
    nui_controller* c = G::get(&G::NUIcontroller);
    if (!c) return;
    for (const auto& part : c->info_parts)
        if (part) part->gameObject()->setActive(false);
}

void nui::hide_GO(eng::GameObject* GO) {
    if (GO) GO->setActive(false);
}

void nui::update() {
    // Real time: a delayed switch away from a pause (time scale 0) still comes.
    if (delay_show_group_timer > 0) {
        delay_show_group_timer -= eng::Time::unscaledDeltaTime();
        if (delay_show_group_timer <= 0) show_cur();
    }
    if (nui_group* g = cur_group_S.get()) g->update_event.invoke();
}

ENG_KIND(nui)
