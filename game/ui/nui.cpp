#include "game/ui/nui.h"

#include "engine/content/Registration.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/nui_group.h"

void nui::manualStart() {
    if (G::AME) SPTLPcam = G::get(&G::cam);
    nui_groups.clear();
    if (!nui_groups_root) return;
    for (eng::Transform* child : nui_groups_root->children())
        if (auto* g = child->gameObject()->getComponent<nui_group>()) nui_groups.push_back(g);
}

nui_group* nui::find_group(const std::string& name) const {
    for (const auto& g : nui_groups)
        if (g && g->gameObject()->name == name) return g.get();
    return nullptr;
}

void nui::show_cur() {
    cur_group_S = find_group(cur_group);
    for (const auto& g : nui_groups)
        if (g) g->gameObject()->setActive(!cur_group.empty() && g->gameObject()->name == cur_group);
}

void nui::show_group(const std::string& name) {
    if (name == cur_group) return;
    last_group = cur_group;
    cur_group = name;
    history.push_back(name);
    if (history.size() > history_limit) history.erase(history.begin());
    show_cur();
}

void nui::next_group() {
    if (show_next_group == cur_group) return;
    last_group = cur_group;
    cur_group = show_next_group;
    history.push_back(cur_group);
    if (history.size() > history_limit) history.erase(history.begin());
    show_next_group.clear();
    show_cur();
}

void nui::add_group(const std::string& name) {
    if (nui_group* g = find_group(name)) g->gameObject()->setActive(true);
}

void nui::remove_group(const std::string& name) {
    if (nui_group* g = find_group(name)) g->gameObject()->setActive(false);
}

void nui::previous_group() {
    if (history.size() <= 1) return;
    last_group = cur_group;
    history.pop_back();
    cur_group = history.back();
    show_cur();
}

void nui::show_group(const std::string& name, const std::string& next) {
    show_next_group = next;
    show_group(name);
}

void nui::delay_show_group(const std::string& name, float) { show_group(name); }
void nui::pause_to_game() { show_group("game"); }
void nui::clear() {}
void nui::hide_GO(eng::GameObject* GO) {
    if (GO) GO->setActive(false);
}
void nui::update() {}
void nui::push_history(const std::string& name) {
    history.push_back(name);
    if (history.size() > history_limit) history.erase(history.begin());
}

ENG_KIND(nui)
