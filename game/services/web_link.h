#pragma once
// One outward link (the store page, a social page), keyed by its asset name. Only `android_link`
// is opened; `ios_link` is the link for the other mobile platform and `controller` the list the
// link belongs to, both kept as authored data.
#include <string>

#include "engine/core/Asset.h"

class web_links_controller;

class web_link : public eng::Asset {
public:
    web_links_controller* controller = nullptr;
    std::string ios_link;
    std::string android_link;

    template <class V> void fields(V& v) {
        v("controller", controller)("ios_link", ios_link)("android_link", android_link);
    }
    template <class M> static void methods(M& m) { m("open_link", &web_link::open_link); }

    // Logs "open android_link " + the link and opens it in the browser; an empty link opens nothing.
    void open_link();
};
