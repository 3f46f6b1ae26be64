#include "game/screens/alpha_screen.h"

#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/locamain.h"

namespace {

// The number of languages of the game's texts (the columns the localisation selects from), read
// from the master text asset since the first scene has no localisation of its own.
int language_count(const eng::World* world) {
    const eng::Content* content = world ? world->content() : nullptr;
    const locamain* master = content ? content->asset<locamain>("locamain") : nullptr;
    return master ? static_cast<int>(master->Languages.size()) : 0;
}

}  // namespace

void load_scene_saving_store(eng::World* world, const char* scene) {
    if (OrvoPrefs* store = OrvoPrefs::_DATA()) store->SaveData(true);
    if (world) world->loadScene(scene);
}

void alpha_screen::start() {
    if (CLEAR_PROGRESS_GO) CLEAR_PROGRESS_GO->setActive(OrvoPrefs::HasKey("skip_splash"));
}

void alpha_screen::update() {
    if (lang_screen || moved_on_) return;
    timer += eng::Time::deltaTime();
    if (timer > 0.1f) {
        moved_on_ = true;
        load_scene_saving_store(world(), "test1");
    }
}

void alpha_screen::clear_pp() {
    OrvoPrefs::DeleteAll();
    eng::Log::info("alpha_screen: progress cleared");
    if (CLEAR_PROGRESS_GO) CLEAR_PROGRESS_GO->setActive(false);
}

void alpha_screen::btn_lang(int lang) {
    OrvoPrefs::SetInt("fairvox_lang", lang);
    // The game scene reads its language from "selected_lang": the same numbering (1 for the first
    // column), so a number the texts have is selected there too.
    const int languages = language_count(world());
    if (lang >= 1 && lang <= languages) OrvoPrefs::SetInt("selected_lang", lang);
    else eng::Log::warning("alpha_screen: language " + std::to_string(lang) + " is not one of the " + std::to_string(languages) + " languages");
    eng::Log::info("alpha_screen: language " + std::to_string(lang) + ", loading splash_screen");
    load_scene_saving_store(world(), "splash_screen");
}

ENG_KIND(alpha_screen)
