#pragma once
// The game's list of outward links (the hub's LINKS). Buttons in the scene data open a link by its
// asset name; the first link of a name wins, a name no link has opens nothing.
#include <string>
#include <vector>

#include "engine/core/Asset.h"

class web_link;

class web_links_controller : public eng::Asset {
public:
    std::vector<web_link*> links;

    template <class V> void fields(V& v) { v("links", links); }
    template <class M> static void methods(M& m) {
        m("open_link_by_name", &web_links_controller::open_link_by_name);
    }

    // Opens the first link of `links` named `name`; no match: nothing.
    void open_link_by_name(const std::string& name);
    // Opens the link's `android_link` without a log line; an empty link (or none) opens nothing.
    void open_link(web_link* link);
};
