#pragma once
// The look of a locked model in the showroom: diagonal stripes in the current sub-shop's tint
// ("_TintColor") that run along with the global "_unavailable_offset" the shop sets each frame.

// Adds the shader "shop_unavailable" (again harmlessly when already added).
void add_shop_unavailable_shader();
