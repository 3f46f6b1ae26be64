/*
 * Flips the enabled flag of up to two bound targets and then rebuilds the label from their new
 * state, so the text follows each press.
 */
#include "game/ui/nui_btn_switcher.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"

std::string nui_btn_switcher::label(bool on) const {
    return TXTname + (TXT_name_value_break ? "\n" : "") + (on ? TXTtrue : TXTfalse);
}

void nui_btn_switcher::update_txt() {
    eng::Text* t = TXT.get();
    if (!t) return;
    if (const eng::Component* c = COMPONENT.get()) t->text = label(c->enabled());
    if (const eng::Behaviour* b = bCOMPONENT.get()) t->text = label(b->enabled());
}

void nui_btn_switcher::press_btn() {
    if (eng::Component* c = COMPONENT.get()) c->setEnabled(!c->enabled());
    // Each target flips from its own state, so two that differ stay different.
    if (eng::Behaviour* b = bCOMPONENT.get()) b->setEnabled(!b->enabled());
    update_txt();
}

ENG_KIND(nui_btn_switcher)
