#pragma once
// The placement step of a traffic run, shared by the road task and its combat twin: once per new
// road part it sends the theme's next free traffic car onto the part just built, or, every fourth
// or fifth part on a theme with coins, lays a line of ten coins there instead. One countdown paces
// the lines; the task keeps it in its field, the combat action in the combat's scratch value.
namespace traffic_coins_step {

// One road part on the road builder's build_road_from..build_road_to. `coin_culldown` is the
// countdown (a line is due below 0); `hide_coins` lays no lines and holds the countdown.
void place(int& coin_culldown, bool hide_coins);

}  // namespace traffic_coins_step
