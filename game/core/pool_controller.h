#pragma once
// The object pool: rings of copies made once from template objects, handed out in turn and
// returned by deactivation. A copy bears exactly its template's name; lookups go by that name
// (first ring with the name wins). Templates without a ring get temporary instances.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/core/ready_copy.h"

class bike;
class pool_shake_controller;

class pool_controller : public eng::Behaviour {
public:
    // One ring: the copies of one template.
    struct _pool {
        std::string name;
        eng::Ref<eng::GameObject> prefab;
        int count = 10;
        std::vector<eng::Ref<eng::GameObject>> GOS;
        int cur = 0;
        template <class V> void fields(V& v) { v("name", name)("prefab", prefab)("count", count)("GOS", GOS)("cur", cur); }
    };
    // A group of templates, each of which becomes a ring of its own at start.
    struct _pool_multiply {
        std::string group_name;
        std::vector<eng::Ref<eng::GameObject>> prefabs;
        int count = 3;
        template <class V> void fields(V& v) { v("group_name", group_name)("prefabs", prefabs)("count", count); }
    };

    std::vector<_pool> pool;
    eng::Ref<eng::Transform> root;
    std::vector<_pool_multiply> pool_multiply;
    std::vector<eng::Ref<bike>> bikes;
    std::vector<eng::Ref<eng::GameObject>> temp_pool;
    int index_road_decor = 0;
    eng::Ref<pool_shake_controller> SHAKE;

    template <class V> void fields(V& v);

    // Builds the rings (once, from the hub's creation phase).
    void start_pool();
    // The next copy of a ring, moved under root and deactivated (it may be taken back from the
    // road). By name: null when no ring bears it. By template: a temporary instance when no ring
    // bears its name. By index: the ring at that index of `pool`.
    eng::GameObject* get(std::string_view name);
    eng::GameObject* get(eng::GameObject* GO);
    eng::GameObject* get(int index);
    // An inactive copy, moved under root and left inactive. only_next: look at the next copy only
    // (and keep the ring position when it is in use); otherwise at most one turn of the ring.
    eng::GameObject* get_hiden(std::string_view name, bool only_next);
    eng::GameObject* get_hiden(eng::GameObject* GO, bool only_next);
    // A temporary instance of a template: an inactive one of the same name is reused, else one
    // copied ahead by prepare_temp is taken in, else it is copied now.
    eng::GameObject* add_temp_pool(eng::GameObject* GO);
    // Copies a template ahead for add_temp_pool (once; not for one a ring bears, nor while an
    // inactive temporary instance of its name waits for reuse).
    void prepare_temp(const eng::GameObject* tpl);
    int get_index(std::string_view name);
    eng::GameObject* get_prefab(std::string_view name);
    int get_size(std::string_view name);
    int get_active_count(std::string_view name);
    void parent_back(eng::Transform* TR);
    // A new ride: every ring copy hidden, temporary instances destroyed but for a rider seated
    // behind the hero.
    void clear();
    // Every started bike but the hero's goes back to its rider, or is switched off without one.
    void bikes_to_owners();
    // After the truck check, hides every ring copy whose x lies in [x_from, x_to] (both ends
    // included): all of them, only those named in Clist, or all but those named in exclist.
    void clear_range(float x_from, float x_to);
    void clear_range(float x_from, float x_to, const std::vector<std::string>& Clist);
    void clear_range_exclude(float x_from, float x_to, const std::vector<std::string>& exclist);
    // Hides every ring copy named in Clist on one side of the road centre line: side 1 the
    // centre line itself and its right (-z), side -1 its left.
    void clear_side(float side, const std::vector<std::string>& Clist);
    // Places the traffic truck again ahead, or hides it, once the hero has come close behind it.
    void check_offset_truck();
    // A blast push on every knockable debris registered with the player.
    void shake_garbage(eng::Vec3 POS, float RANGE);
    // The first started bike whose owner is the hero's rider, or null.
    bike* get_hero_bike();

private:
    _pool* find_ring(std::string_view name);
    // Advances the ring and gives its next copy; null (and logged once) for a ring without copies.
    eng::GameObject* step(_pool& ring);
    eng::GameObject* hand_out(_pool& ring);
    eng::GameObject* hidden_from(_pool& ring, bool only_next);
    std::vector<std::string> warned_empty_;
    std::vector<ready_copy> ready_temps_;  // made by prepare_temp, taken by add_temp_pool
    // Hides every ring copy with x in [x_from, x_to] whose name qualifies.
    template <class Pred> void hide_in_range(float x_from, float x_to, Pred&& qualifies);
    void hide(eng::GameObject* copy);
};

template <class V> void pool_controller::fields(V& v) {
    v("pool", pool)("root", root)("pool_multiply", pool_multiply)("bikes", bikes)("temp_pool", temp_pool)
     ("index_road_decor", index_road_decor)("SHAKE", SHAKE);
}
