#pragma once
// The story map of the map-based story: roads joined by three-way links, each link port and road
// end holding the index of what it joins, and the races laid on it. Kept as authored scene data
// with the few small look-ups a path search over it starts from.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class theme;
class race;

class map : public eng::Behaviour {
public:
    // A road between two links; a negative links_port entry marks an end without a link.
    struct _road {
        std::string name;
        std::string special_place;
        int special_place_link = -1;
        eng::Color color;
        std::vector<int> links;       // the links at the road's two ends
        std::vector<int> links_port;
        eng::Vec4 RECT;               // on the map screen: x, y, width, height
        eng::Ref<theme> THEME;
        bool blocked = false;
        int astar = 0;                // path-search mark
        template <class V> void fields(V& v) {
            v("name", name)("special_place", special_place)("special_place_link", special_place_link)("color", color)
             ("links", links)("links_port", links_port)("RECT", RECT)("THEME", THEME)("blocked", blocked)("astar", astar);
        }
    };
    // A link of three ports; a negative roads_port entry marks a port without a road.
    struct _link {
        std::string name;
        int size = 2;
        std::vector<int> roads;       // the roads at the link's three ports
        std::vector<int> roads_port;
        eng::Vec4 RECT;               // on the map screen: x, y, width, height
        eng::Ref<theme> THEME;
        template <class V> void fields(V& v) {
            v("name", name)("size", size)("roads", roads)("roads_port", roads_port)("RECT", RECT)("THEME", THEME);
        }
    };

    eng::Ref<theme> standart_road_theme;
    eng::Ref<theme> standart_link_theme;
    std::vector<_road> roads;
    std::vector<_link> links;
    std::vector<race*> races;

    template <class V> void fields(V& v) {
        v("standart_road_theme", standart_road_theme)("standart_link_theme", standart_link_theme)("roads", roads)
         ("links", links)("races", races);
    }

    // How many of the link's three ports lead to a road.
    int link_count(int link) const;
    // The first road at a port of the link other than road1; 0 when there is none.
    int link2_road(int link, int road1) const;
    // The first link at an end of the road other than link1; 0 when there is none.
    int road2_link(int road, int link1) const;
    // The road at the port next to road1's around the link: side -1, 0 or 1 steps back, stays or
    // steps on, wrapping over the three ports. From port 0 when road1 is at no port.
    int link3_road(int link, int road1, int side) const;
    // Prepares a path search: blocked roads -2, every other -1.
    void clear_astar();
};
