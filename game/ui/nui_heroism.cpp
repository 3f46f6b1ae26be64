/*
 * Each frame turns the heroism count and the story's wall into a bar width and colours, reading
 * both values afresh. The racing icon's active flag doubles as the memory of whether the bar was
 * already full on an earlier frame.
 */
#include "game/ui/nui_heroism.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_main.h"
#include "game/ui/nui.h"

float nui_heroism::fill(float heroism, float wall) {
    // Tested first, so the division below never meets a zero wall and the clamp bounds stay in
    // order.
    if (wall <= 0) return 1;
    return std::clamp(heroism, 0.0f, wall) / wall;
}

void nui_heroism::update() {
    const s_main* story = G::get(&G::STORY);
    const game_state* S = G::get(&G::GSTATE);
    const float f = fill(S ? S->get_stat_count("heroism") : 0.0f, story ? story->get_race_heroism_wall() : 100.0f);
    // Heroism 50 against a wall of 100 gives f = 0.5 and a width of 10 + 126 * 0.5 = 73.
    float width = kEmptyWidth + (kAlmostFullWidth - kEmptyWidth) * f;
    if (f != 1) {
        if (racingICO) racingICO->setActive(false);
        if (valueIM) valueIM->color = heroism_color;
    } else {
        // The clamp cuts off the sine's negative half, so the bar rests in its own colour for half
        // of each 1.26 s cycle.
        const float pulse = std::clamp(std::sin(5 * eng::Time::unscaledTime()), 0.0f, 1.0f);
        const eng::Color c = eng::Color::lerp(heroism_color, eng::Color::white(), pulse);
        if (valueIM) valueIM->color = c;
        if (racingTXT) racingTXT->color = c;
        // True only on the first full frame, so the sound cannot repeat while the bar stays full.
        if (racingICO && !racingICO->activeSelf()) {
            racingICO->setActive(true);
            // The race comes on offer while the finish screen counts its statistics: say so.
            const nui* ui = G::get(&G::NUI);
            const fin_roadtrip* fin = G::get(&G::FINRT);
            if (ui && ui->cur_group == "fin_roadtrip" && fin && fin->stats_GO && fin->stats_GO->activeInHierarchy())
                if (audio* A = G::get(&G::AUDIO)) A->play("heroism_progressor_race");
        }
        width = kFullWidth;
    }
    if (valueRT) valueRT->sizeDelta = {width, kHeight};
}

ENG_KIND(nui_heroism)
