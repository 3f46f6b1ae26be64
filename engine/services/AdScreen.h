#pragma once
// The local advertisement screen of the rewarded-ads stand-in: while an ad shows it covers the
// screen with a panel, a count-down and, once the ad may be closed, a close button that calls
// RewardedAds::close(). It builds its interface on its own object when created; the ad's owner
// keeps pumping RewardedAds::update() as a real SDK's callbacks would arrive.
#include "engine/core/Behaviour.h"

namespace eng {

class Text;
class Button;

class AdScreen : public Behaviour {
public:
    std::string title = "Advertisement";
    template <class V> void fields(V& v) { v("title", title); }
    template <class M> static void methods(M& m) { m("close_ad", &AdScreen::close_ad); }

    void awake() override;
    void update() override;
    void close_ad();
    bool visible() const;

private:
    Ref<GameObject> panel_;
    Ref<Text> countdown_;
    Ref<GameObject> closeButton_;
    int shownSeconds_ = -1;  // the whole seconds the count-down shows
};

}  // namespace eng
