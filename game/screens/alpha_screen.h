#pragma once
// The first scene's one script. On the language screen the player picks a language (the splash
// scene follows) and may clear all progress first; a first scene that is not the language screen
// moves on to the scene "test1" a moment after it starts. There is no hub yet: the scene's own
// save store is used directly.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class alpha_screen : public eng::Behaviour {
public:
    float timer = 0;           // game seconds since the scene started
    bool lang_screen = false;  // this first scene is the language screen
    eng::Ref<eng::GameObject> CLEAR_PROGRESS_GO;  // the clear-progress button

    template <class V> void fields(V& v) { v("timer", timer)("lang_screen", lang_screen)("CLEAR_PROGRESS_GO", CLEAR_PROGRESS_GO); }
    template <class M> static void methods(M& m) { m("clear_pp", &alpha_screen::clear_pp)("btn_lang", &alpha_screen::btn_lang); }

    // The clear-progress button shows only once the game scene has been reached before.
    void start() override;
    void update() override;

    // Forgets every key of the store: all progress, the consent and the splash-seen mark.
    void clear_pp();
    // Stores the language number and selects it for the game's texts, then loads the splash.
    void btn_lang(int lang);

private:
    bool moved_on_ = false;
};

// Loads a scene from one of the first scenes: their store's changes are written first, since the
// store ends with the scene it belongs to.
void load_scene_saving_store(eng::World* world, const char* scene);
