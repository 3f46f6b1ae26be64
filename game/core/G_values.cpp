// The hub's shared computations: road centre line, casts, masks, clamps, colour texts, shuffles,
// coins and the coded score values.
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/player/player.h"
#include "game/story/player_achives_controller.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"

namespace {

// The offset that code/decode add to and take from held score values. Not an integer, so a
// coded whole-number score never shows up as that number in memory.
constexpr float code_offset = 7919.372f;

constexpr float close_call_radius = 0.35f;

// Draws every element of `source` once in random order; `source` is left empty.
template <class T> std::vector<T> shuffled(std::vector<T>& source) {
    std::vector<T> out;
    out.reserve(source.size());
    // The count is taken once, since source shrinks with each draw; the index range below follows
    // the current size instead.
    const size_t n = source.size();
    for (size_t i = 0; i < n; ++i) {
        const int k = eng::Random::range(0, static_cast<int>(source.size()));
        out.push_back(std::move(source[k]));
        // Removing the drawn element keeps it from being drawn twice and closes the gap that the
        // move left.
        source.erase(source.begin() + k);
    }
    return out;
}

// Nearest integer, halves to the even neighbour: the same as math::roundToInt, without the
// floating-point environment save and restore of nearbyint (line_pos runs many times a frame).
int nearest_int(float v) {
    // floor keeps frac in 0..1 for negative input too: 2.5 gives 2, 3.5 gives 4, and -0.5 (floor
    // -1, odd) gives 0.
    const float f = std::floor(v);
    const float frac = v - f;
    int i = static_cast<int>(f);
    if (frac > 0.5f || (frac == 0.5f && (i & 1) != 0)) ++i;
    return i;
}

// Both characters are checked before std::stoi sees them, so it cannot throw; on false, out keeps
// its old value.
bool read_hex_byte(const std::string& s, size_t at, std::uint8_t& out) {
    if (at + 2 > s.size() || !std::isxdigit(static_cast<unsigned char>(s[at])) ||
        !std::isxdigit(static_cast<unsigned char>(s[at + 1])))
        return false;
    out = static_cast<std::uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16));
    return true;
}

// The search resumes where the text was cut, so a match formed by joining the two sides is left
// in: "00xx" without "0x" becomes "0x". An empty what would loop forever.
void erase_all(std::string& s, const std::string& what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

}  // namespace

// ---- road centre line

eng::Vec3 G::line_pos(float xpos) {
    const road_builder* builder = BLD.get();
    if (!builder || builder->spline_points.empty()) return eng::Vec3::zero();
    const std::vector<eng::Vec3>& pts = builder->spline_points;
    // Taking off 0.5 before rounding picks the segment that holds xpos, given points one unit
    // apart in x. With the first point at 10, xpos 12.3 gives 1.8, so i is 2 and the blend factor
    // is 12.3 - 12 = 0.3. A whole xpos may pick either neighbouring segment, but both meet in the
    // same point. Beyond either end the end point is returned.
    const int i = nearest_int(xpos - pts.front().x - 0.5f);
    if (i < 0) return pts.front();
    if (static_cast<size_t>(i) + 1 < pts.size()) return eng::Vec3::lerp(pts[i], pts[i + 1], xpos - pts[i].x);
    return pts.back();
}

// A height difference, not a vector: positive when the road is lower at xto than at xfrom.
float G::line_normal(float xfrom, float xto) { return line_pos(xfrom).y - line_pos(xto).y; }

// Leaves its result in the fields the casts also write, so read it before the next cast; cur_hit
// itself is untouched. dy is the rise over one unit of x: a flat road gives (0, 1, 0), and dy =
// 0.5 gives (-0.3, 0.5, 0) before normalizing.
void G::line_pos_normal(float xpos) {
    cur_hit_point = line_pos(xpos);
    const float dy = line_pos(xpos + 1).y - cur_hit_point.y;
    cur_hit_normal = eng::Vec3(dy * -0.6f, 1 - dy, 0).normalized();
}

// ---- casts

int G::default_cast_mask() { return eng::Physics::DefaultRaycastLayers; }

bool G::is_coll(eng::Vec3 Vfrom, eng::Vec3 Vto) { return is_coll(Vfrom, Vto, default_cast_mask(), false); }

bool G::is_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, int layerMask) { return is_coll(Vfrom, Vto, layerMask, false); }

// cur_hit is reset on every call, even with dont_write_hit_point. After a miss, cur_hit_point and
// cur_hit_normal still hold the values of an earlier call, so use them only when this returns
// true.
bool G::is_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, int layerMask, bool dont_write_hit_point) {
    const eng::Vec3 d = Vto - Vfrom;
    cur_hit = {};
    if (!eng::Physics::raycast(Vfrom, d.normalized(), d.length(), layerMask, cur_hit)) return false;
    if (!dont_write_hit_point) {
        cur_hit_point = cur_hit.point;
        cur_hit_normal = cur_hit.normal;
    }
    return true;
}

bool G::is_sphere_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, float radius) {
    return is_sphere_coll(Vfrom, Vto, radius, default_cast_mask());
}

bool G::is_sphere_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, float radius, int layerMask) {
    const eng::Vec3 d = Vto - Vfrom;
    cur_hit = {};
    if (!eng::Physics::sphereCast(Vfrom, radius, d.normalized(), d.length(), layerMask, cur_hit)) return false;
    cur_hit_point = cur_hit.point;
    cur_hit_normal = cur_hit.normal;
    return true;
}

void G::is_cc_coll(eng::Vec3 Vfrom, eng::Vec3 Vto, int layerMask) {
    player_achives_controller* pac = PL ? PL->PAC.get() : nullptr;
    // During the cooldown no cast is made, so cur_hit keeps its previous content.
    if (!pac || pac->close_call_culldown > 0) return;
    const eng::Vec3 d = Vto - Vfrom;
    cur_hit = {};
    if (!eng::Physics::sphereCast(Vfrom, close_call_radius, d.normalized(), d.length(), layerMask, cur_hit)) return;
    // A hit on an object named "mesh" does not count; a hit that carries no object does.
    if (!cur_hit.gameObject || cur_hit.gameObject->name != "mesh") pac->close_call = 0.2f;
}

// ---- values

int G::CreateLayerMask(bool aExclude, std::initializer_list<int> aLayers) {
    std::uint32_t mask = 0;
    for (int layer : aLayers) mask |= 1u << (static_cast<unsigned>(layer) & 31u);
    if (aExclude) mask = ~mask;
    return static_cast<int>(mask);
}

// Works per axis and expects Vfrom to be no greater than Vto on each; the bounds are not sorted.
eng::Vec3 G::clampV3(eng::Vec3 V3, eng::Vec3 Vfrom, eng::Vec3 Vto) {
    auto hold = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {hold(V3.x, Vfrom.x, Vto.x), hold(V3.y, Vfrom.y, Vto.y), hold(V3.z, Vfrom.z, Vto.z)};
}

// Moves each axis that is out of range part of the way to its bound, so it has to be called every
// frame to settle. With deltaTime 0.025 and F 10 the weight is 0.25: -4 against a lower bound of 0
// becomes -3. Values in range stay as they are.
eng::Vec3 G::SoftClampV3(eng::Vec3 V3, eng::Vec3 Vfrom, eng::Vec3 Vto, float F) {
    const float w = eng::Time::deltaTime() * F;
    float* c[3] = {&V3.x, &V3.y, &V3.z};
    const float lo[3] = {Vfrom.x, Vfrom.y, Vfrom.z};
    const float hi[3] = {Vto.x, Vto.y, Vto.z};
    for (int i = 0; i < 3; ++i)
        if (*c[i] < lo[i]) *c[i] = eng::math::lerp(*c[i], lo[i], w);
    for (int i = 0; i < 3; ++i)
        if (*c[i] > hi[i]) *c[i] = eng::math::lerp(*c[i], hi[i], w);
    return V3;
}

eng::Vec3 G::lerp3V3(eng::Vec3 V1, eng::Vec3 V2, eng::Vec3 V3, float phase) {
    using eng::Vec3;
    const Vec3 a = Vec3::lerp(V1, V3, phase);
    // For a phase in 0..1 this comes to V2 + (1 - phase) * (V1 - V3). On one axis with V1 = 0, V2
    // = 10, V3 = 4 and phase 0.5, a is 2 and b is 8, so a curve weight of 0.5 gives 5. The path
    // starts at V1 and ends at V3 where the curve is 0 at those phases.
    const Vec3 b = V2 + Vec3::lerp(V1 - V2, Vec3::zero(), phase) - Vec3::lerp(Vec3::zero(), V3 - V2, 1 - phase);
    // The curve lives on the hub; without one the weight is 0 (the straight blend).
    const float w = AME ? AME->curves.lerp3V3.evaluate(phase) : 0.0f;
    return Vec3::lerp(a, b, w);
}

eng::Vec2 G::WP2SP(eng::Vec3 worldPostion) {
    if (!cam) return {0, 0};
    const eng::Vec3 s = cam->worldToScreenPoint(worldPostion);
    if (CANVASs && CANVASs->renderMode != eng::CanvasRenderMode::ScreenSpaceOverlay) {
        eng::Vec2 local;
        if (NUI && NUI->CANVAS && eng::CanvasSystem::screenPointToLocalPointInRectangle(*NUI->CANVAS, {s.x, s.y}, local))
            return local;
        return {0, 0};
    }
    eng::Vec2 size = CANVAS ? CANVAS->rect().size() : eng::Vec2{0, 0};
    // A canvas's own root rectangle is not laid out: its size is the canvas's.
    if ((size.x <= 0 || size.y <= 0) && CANVASs) size = CANVASs->size();
    const float w = static_cast<float>(cam->pixelWidth());
    const float h = static_cast<float>(cam->pixelHeight());
    if (w <= 0 || h <= 0) return {0, 0};
    // Scales pixels to canvas units and moves the origin to the centre: on a 1920x1080 camera with
    // a 960x540 canvas, pixel (1440, 540) becomes (720, 270) and then (240, 0). The (0, 0)
    // returned on failure is therefore also the valid centre.
    return eng::Vec2{s.x * size.x / w, s.y * size.y / h} - size * 0.5f;
}

std::string G::colorToHex(eng::Color32 color) {
    // Eight digits and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", color.r, color.g, color.b, color.a);
    return text;
}

eng::Color G::hexToColor(std::string hex) {
    erase_all(hex, "0x");
    erase_all(hex, "#");
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    // Too short or not hexadecimal: opaque white rather than a read past the text.
    if (!read_hex_byte(hex, 0, r) || !read_hex_byte(hex, 2, g) || !read_hex_byte(hex, 4, b)) return eng::Color::white();
    // Alpha is read only from exactly eight digits; at other lengths it stays 255 and whatever
    // follows the sixth digit is ignored.
    if (hex.size() == 8 && !read_hex_byte(hex, 6, a)) return eng::Color::white();
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// These shuffles empty the caller's list, so the returned vector must be kept; it may be assigned
// back to the same list.
std::vector<eng::Ref<eng::GameObject>> G::ShuffleGoList(std::vector<eng::Ref<eng::GameObject>>& list) { return shuffled(list); }
std::vector<task*> G::shuffle_tasks(std::vector<task*>& list) { return shuffled(list); }
std::vector<soundUnit::_units> G::shuffle_soundUnits(std::vector<soundUnit::_units>& list) { return shuffled(list); }
std::vector<item*> G::shuffleITEMList(std::vector<item*>& list) { return shuffled(list); }
std::vector<eng::Vec3> G::shuffleV3List(std::vector<eng::Vec3>& list) { return shuffled(list); }

float G::unscaledDeltaTime() { return eng::Time::unscaledDeltaTimeClamped(0.025f); }

int G::coins_get() { return GSTATE ? eng::math::roundToInt(GSTATE->get_stat_count("gold")) : 0; }

// Not a pure query: when the coins fall short it also opens the "add_coins" group. It takes no
// coins.
bool G::coins_availability(int count) {
    if (coins_get() >= count) return true;
    if (NUI) NUI->add_group("add_coins");
    return false;
}

float G::code(float F) { return F + code_offset; }

// Rounding removes the error of the float addition, so only whole numbers survive the round trip.
// A held value must start as code(0): a plain 0 would decode to -7919.
float G::decode(float F) { return eng::math::round(F - code_offset); }
