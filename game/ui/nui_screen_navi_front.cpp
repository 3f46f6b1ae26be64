#include "game/ui/nui_screen_navi_front.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace {
// The arrow's five steps (the icon font's running-arrow glyphs).
constexpr const char* kStep1 = "\u037B";
constexpr const char* kStep2 = "\u037C";
constexpr const char* kStep3 = "\u037D";
constexpr const char* kStep4 = "\u037E";
constexpr const char* kStep5 = "\u037F";
}  // namespace

void nui_screen_navi_front::set_text(const char* glyph) {
    if (eng::Text* t = TXT.get(); t && t->text != glyph) t->text = glyph;
}

void nui_screen_navi_front::onEnable() {
    phase = -5;
    set_text("");
    count = 0;
}

void nui_screen_navi_front::update() {
    old_phase = phase;
    phase += 7 * eng::Time::deltaTime();
    // Every mark the step crossed, in order: a long step shows the last one crossed.
    const struct { float at; const char* glyph; } marks[] = {
        {0, kStep1}, {1, kStep2}, {2, kStep3}, {lenght - 3, kStep4}, {lenght - 2, kStep5}, {lenght - 1, ""}};
    for (const auto& m : marks)
        if (old_phase <= m.at && m.at <= phase) set_text(m.glyph);
    if (phase >= lenght + 1.5f) {
        phase = 0;
        count += 1;
        if (count > 1) gameObject()->setActive(false);
        set_text(kStep1);
    }
}

ENG_KIND(nui_screen_navi_front)
