/*
 * Builds a hidden full-screen panel once in awake(), then polls RewardedAds::current() in update()
 * to show, refresh or hide it. Control flows back through the close button, which calls close_ad()
 * and so the ad's close(); the panel itself disappears at the next update(), when no ad is
 * showing. The ad's clock is not advanced here, so the count-down moves only while something else
 * calls RewardedAds::update().
 */
#include "engine/services/AdScreen.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// Anchors on opposite corners with a zero size delta make the rectangle exactly as large as its
// parent, at any resolution.
RectTransform* stretch(GameObject* go) {
    auto* rt = go->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return rt;
}
}  // namespace

void AdScreen::awake() {
    World* w = world();
    // Without a world nothing is built and the references stay empty, which update() and visible()
    // both check for.
    if (!w) return;
    GameObject* root = w->createObject("ad_screen_canvas", transform());
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every game screen
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;

    GameObject* panel = w->createObject("ad_panel", root->transform());
    stretch(panel);
    auto* cover = panel->addComponent<Image>();
    cover->color = {0.05f, 0.06f, 0.1f, 0.96f};
    cover->raycastTarget = true;  // the game behind the ad takes no presses

    GameObject* titleGo = w->createObject("ad_title", panel->transform());
    stretch(titleGo);
    auto* titleText = titleGo->addComponent<Text>();
    titleText->text = "<size=56>" + title + "</size>\n<color=#FFCC00FF>" + std::string("\xCE\x9E") + "</color>";
    titleText->alignment = TextAnchor::MiddleCenter;
    titleText->fontSize = 40;
    titleText->raycastTarget = false;

    GameObject* countGo = w->createObject("ad_countdown", panel->transform());
    auto* crt = countGo->addComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.5f, 0.2f};
    crt->sizeDelta = {600, 60};
    auto* count = countGo->addComponent<Text>();
    count->alignment = TextAnchor::MiddleCenter;
    count->fontSize = 28;
    count->raycastTarget = false;

    GameObject* closeGo = w->createObject("ad_close", panel->transform());
    auto* brt = closeGo->addComponent<RectTransform>();
    brt->anchorMin = brt->anchorMax = {1, 1};
    brt->pivot = {1, 1};
    // Anchor and pivot share the same corner, so this offset leaves a 24-unit gap on both sides.
    brt->anchoredPosition = {-24, -24};
    brt->sizeDelta = {72, 72};
    auto* bimg = closeGo->addComponent<Image>();
    bimg->sprite = "circle";
    bimg->color = {0.9f, 0.9f, 0.9f, 1};
    bimg->raycastTarget = true;
    auto* button = closeGo->addComponent<Button>();
    // Bound by name: the string must match the one registered in methods().
    button->onClick.add(this, "close_ad");
    GameObject* crossGo = w->createObject("ad_close_label", closeGo->transform());
    stretch(crossGo);
    auto* cross = crossGo->addComponent<Text>();
    cross->text = "<color=#202020FF>X</color>";
    cross->fontSize = 36;
    cross->alignment = TextAnchor::MiddleCenter;
    // The label covers the whole button, so it must let presses through to the image beneath.
    cross->raycastTarget = false;

    panel_ = panel;
    countdown_ = count;
    closeButton_ = closeGo;
    panel->setActive(false);
}

void AdScreen::update() {
    RewardedAds* ad = RewardedAds::current();
    bool show = ad && ad->showing();
    if (GameObject* p = panel_.get()) {
        if (p->activeSelf() != show) p->setActive(show);
        if (!show) return;
        // The text changes once a second, not every frame.
        if (Text* t = countdown_.get()) {
            const float left = ad->secondsLeft();
            // Rounds up, so 2.1 seconds reads as 3 and 0 appears only when no time is left.
            const int shown = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
            // shownSeconds_ starts at -1, which no count can equal, so the first pass writes the
            // text.
            if (shown != shownSeconds_ || t->text.empty()) {
                shownSeconds_ = shown;
                t->text = shown > 0 ? "Reward in " + std::to_string(shown) + " s" : "Reward ready: close the ad";
            }
        }
        if (GameObject* c = closeButton_.get()) c->setActive(ad->canClose());
    }
}

void AdScreen::close_ad() {
    // The ad may already have closed by itself, leaving no current one.
    if (RewardedAds* ad = RewardedAds::current()) ad->close();
}

bool AdScreen::visible() const {
    GameObject* p = panel_.get();
    // Also false when a parent object is inactive, even if the panel itself is switched on.
    return p && p->activeInHierarchy();
}

}  // namespace eng

ENG_KIND(eng::AdScreen)
