// Every button of the shipped scenes is wired to something: a press calls at least one
// operation (the HUD's jump button, read while held, excepted), and a press that names a screen
// group or an outward link names one the game has. Load time already refuses a binding to an
// unknown object or method; a name passed as the argument it cannot check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/services/web_link.h"
#include "game/services/web_links_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"

namespace {

struct scene_buttons {
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    eng::World world;
    explicit scene_buttons(const std::string& scene) {
        eng::Log::setMinimumLevel(eng::LogLevel::Error);
        EXPECT_TRUE(content.load(diag));
        world.setContent(&content);
        EXPECT_TRUE(world.loadSceneNow(scene));
        world.step(1.0f / 60.0f);
    }
    ~scene_buttons() { eng::Log::setMinimumLevel(eng::LogLevel::Info); }
};

// What is wrong with the presses of every button of the scene, one line each.
std::vector<std::string> faults(scene_buttons& s) {
    std::vector<std::string> out;
    const nui* ui = G::AME ? G::get(&G::NUI) : nullptr;
    const nui_game* hud = G::AME ? G::get(&G::NUIgame) : nullptr;
    for (eng::Button* b : s.world.findComponents<eng::Button>(true)) {
        const std::string at = b->transform()->path();
        // The jump button is held down, not clicked: the HUD reads its pressed state.
        const bool held = hud && hud->jump_btn.get() == b;
        if (b->onClick.empty() && !held) out.push_back(at + ": a press calls nothing");
        for (const eng::EventCall& call : b->onClick.calls) {
            const std::string& arg = call.arg.text;
            if (call.method == "show_group" || call.method == "add_group") {
                if (!ui) out.push_back(at + ": " + call.method + " without the interface");
                else if (!arg.empty() && !ui->find_group(arg)) out.push_back(at + ": no screen group \"" + arg + "\"");
            } else if (call.method == "open_link_by_name") {
                const auto* links = dynamic_cast<const web_links_controller*>(call.asset);
                bool found = false;
                if (links)
                    for (const web_link* l : links->links) found = found || (l && l->name == arg);
                if (!found) out.push_back(at + ": no link \"" + arg + "\"");
            }
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(ButtonBindings, EveryButtonOfTheShippedScenesIsWiredToSomething) {
    for (const char* scene : {"first", "splash_screen", "game"}) {
        SCOPED_TRACE(scene);
        scene_buttons s(scene);
        const auto all = s.world.findComponents<eng::Button>(true);
        EXPECT_FALSE(all.empty());
        const auto f = faults(s);
        EXPECT_TRUE(f.empty()) << f.size() << " faults:\n" << joined(f);
    }
}
