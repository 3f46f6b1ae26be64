/*
 * Turns a JSON list of timed events into queued input and replays it against a clock. load reads
 * the text and hands it to parse, which checks each entry with parseEntry; index then builds two
 * sorted lists of indices, one by time and one by frame. feed moves a cursor along each list and
 * queues what has fallen due, so it has nothing to play until a parse has succeeded. The entries
 * themselves stay in file order, and their indices decide the order of delivery within a frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// A number the event keeps as a float (positions, deltas, pressure, tilt) must fit one.
bool fitsFloat(const Json& v, const std::string& field, std::string& error) {
    // A finite double can still overflow a float: 1e39 passes the finite test in number and fails
    // here.
    if (std::isfinite(static_cast<float>(v.get<double>()))) return true;
    error = field + " " + v.dump() + " is outside the range of a float";
    return false;
}

// Reads an optional field: when it is absent, out keeps the caller's default and the result is
// still true. "t" is read with single off because time stays a double.
bool number(const Json& e, const char* field, double& out, std::string& error, bool single = true) {
    auto it = e.find(field);
    if (it == e.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = std::string("\"") + field + "\" must be a number";
        return false;
    }
    if (single && !fitsFloat(*it, std::string("\"") + field + "\"", error)) return false;
    out = it->get<double>();
    return true;
}

bool parseEntry(const Json& e, InputScript::Entry& out, std::string& error) {
    if (!e.is_object()) {
        error = "expected an object";
        return false;
    }
    // A misspelt optional field would otherwise pass unnoticed and leave its default in force, so
    // a name outside this set is an error.
    static const std::set<std::string> known = {"t", "frame", "key", "down", "touch", "x", "y", "phase", "pressure",
                                                "mouse", "dx", "dy", "accel"};
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!known.count(it.key())) {
            error = "unknown field \"" + it.key() + "\"";
            return false;
        }
    // Equal means both or neither; an entry must follow exactly one of the two clocks.
    if (e.contains("t") == e.contains("frame")) {
        error = "give exactly one of \"t\" (seconds) or \"frame\"";
        return false;
    }
    if (e.contains("t")) {
        if (!number(e, "t", out.time, error, false)) return false;
        if (out.time < 0) { error = "\"t\" must not be negative"; return false; }
    } else {
        // A value written as 30.0 is a floating-point number in JSON terms and is refused. Frame 0
        // is accepted.
        if (!e["frame"].is_number_integer() || e["frame"].get<std::int64_t>() < 0) {
            error = "\"frame\" must be a whole number >= 0";
            return false;
        }
        out.byFrame = true;
        out.frame = e["frame"].get<std::int64_t>();
    }
    int kinds = static_cast<int>(e.contains("key")) + e.contains("touch") + e.contains("mouse") + e.contains("accel");
    if (kinds != 1) {
        error = "give exactly one of \"key\", \"touch\", \"mouse\" or \"accel\"";
        return false;
    }
    bool down = true;
    if (e.contains("down")) {
        if (!e["down"].is_boolean()) { error = "\"down\" must be true or false"; return false; }
        down = e["down"].get<bool>();
    }
    // These fields are checked whatever the entry's kind, so a bad "dx" is refused even on a key
    // entry, which has no use for it.
    double x = 0, y = 0, dx = 0, dy = 0, pressure = 1;
    if (!number(e, "x", x, error) || !number(e, "y", y, error) || !number(e, "dx", dx, error) || !number(e, "dy", dy, error) ||
        !number(e, "pressure", pressure, error))
        return false;
    Vec2 pos{static_cast<float>(x), static_cast<float>(y)};

    if (e.contains("key")) {
        if (!e["key"].is_string()) { error = "\"key\" must be a key name"; return false; }
        auto k = keyFromName(e["key"].get<std::string>());
        if (!k) { error = "unknown key name \"" + e["key"].get<std::string>() + "\""; return false; }
        out.event = InputEvent::keyEvent(*k, down);
    } else if (e.contains("touch")) {
        if (!e["touch"].is_number_integer() || e["touch"].get<std::int64_t>() < 0) {
            error = "\"touch\" must be a finger number >= 0";
            return false;
        }
        if (!e.contains("x") || !e.contains("y")) { error = "a touch needs \"x\" and \"y\""; return false; }
        if (!e.contains("phase") || !e["phase"].is_string()) { error = "a touch needs a \"phase\""; return false; }
        std::string ph = e["phase"].get<std::string>();
        TouchPhase phase;
        // Stationary has no script name. Both spellings of canceled are taken.
        if (ph == "began") phase = TouchPhase::Began;
        else if (ph == "moved") phase = TouchPhase::Moved;
        else if (ph == "ended") phase = TouchPhase::Ended;
        else if (ph == "canceled" || ph == "cancelled") phase = TouchPhase::Canceled;
        else { error = "unknown touch phase \"" + ph + "\" (began, moved, ended, canceled)"; return false; }
        if (pressure < 0) { error = "\"pressure\" must not be negative"; return false; }
        out.event = InputEvent::touch(e["touch"].get<std::int64_t>(), phase, pos, static_cast<float>(pressure));
    } else if (e.contains("mouse")) {
        const Json& m = e["mouse"];
        // The button test comes first; comparing a JSON value with a string is simply false for
        // other types, so 1.5 or true reaches the last error without an exception.
        if (m.is_number_integer()) {
            std::int64_t b = m.get<std::int64_t>();
            if (b < 0 || b > 4) { error = "\"mouse\" button must be 0..4"; return false; }
            out.event = InputEvent::mouseButton(static_cast<int>(b), down, pos);
            // With either coordinate missing, feed replaces the whole position with the pointer's,
            // so a lone "x" has no effect.
            out.atPointer = !e.contains("x") || !e.contains("y");
        } else if (m == "move") {
            if (!e.contains("x") || !e.contains("y")) { error = "a mouse move needs \"x\" and \"y\""; return false; }
            out.event = InputEvent::mouseMove(pos);
        } else if (m == "wheel") {
            out.event = InputEvent::mouseWheel({static_cast<float>(dx), static_cast<float>(dy)});
        } else {
            error = "\"mouse\" must be a button number, \"move\" or \"wheel\"";
            return false;
        }
    } else {
        const Json& a = e["accel"];
        if (!a.is_array() || a.size() != 3 || !a[0].is_number() || !a[1].is_number() || !a[2].is_number()) {
            error = "\"accel\" must be [x, y, z]";
            return false;
        }
        // Checked before the narrowing below, so that the event holds finite components.
        for (const Json& v : a)
            if (!fitsFloat(v, "\"accel\"", error)) return false;
        out.event = InputEvent::accelerationEvent({a[0].get<float>(), a[1].get<float>(), a[2].get<float>()});
    }
    return true;
}

}  // namespace

// The old script is dropped before anything is checked, so a failed parse leaves an empty script
// that counts as finished, not the previous one.
bool InputScript::parse(const Json& j, std::string& error, double frameDelta) {
    entries_.clear();
    byTime_.clear();
    byFrame_.clear();
    timeCursor_ = frameCursor_ = 0;
    repeatEvery_ = 0;
    offset_ = 0;
    const Json* list = &j;
    if (j.is_object() && j.contains("events")) list = &j["events"];
    if (!list->is_array()) {
        error = "expected a list of events";
        return false;
    }
    double repeat = 0;
    if (j.is_object() && j.contains("repeat_every")) {
        const Json& r = j["repeat_every"];
        // Written as not above 0, so that NaN is refused as well.
        if (!r.is_number() || !(r.get<double>() > 0) || !std::isfinite(r.get<double>())) {
            error = "\"repeat_every\" must be a number of seconds above 0";
            return false;
        }
        repeat = r.get<double>();
        // feed starts one new round a frame at most: with frames of 0.02 s, a period of 0.01 s
        // would fall due twice a frame and playback would lag further and further behind.
        if (repeat < frameDelta) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "%g", frameDelta);
            error = "\"repeat_every\" " + r.dump() + " is shorter than a frame (" + frame + " s): a frame plays at most one round";
            return false;
        }
    }
    for (size_t i = 0; i < list->size(); ++i) {
        Entry e;
        std::string why;
        if (!parseEntry((*list)[i], e, why)) {
            error = "event " + std::to_string(i) + ": " + why;
            entries_.clear();
            return false;
        }
        // Frame numbers cannot be shifted by offset_ as times are, and an event later than the
        // period would hold up the next round. A time equal to the period is allowed.
        if (repeat > 0 && (e.byFrame || e.time > repeat)) {
            error = "event " + std::to_string(i) + ": a repeating script takes events by \"t\" up to \"repeat_every\"";
            entries_.clear();
            return false;
        }
        entries_.push_back(e);
    }
    // An empty list never repeats; otherwise feed would keep starting rounds with nothing in them.
    repeatEvery_ = entries_.empty() ? 0 : repeat;
    index();
    return true;
}

// Sorts indices rather than entries, because an index doubles as the entry's place in the file. A
// round puts each index into due_ at most once, so the reserved capacity spares feed from growing
// it.
void InputScript::index() {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) (entries_[i].byFrame ? byFrame_ : byTime_).push_back(i);
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return entries_[a].time < entries_[b].time; });
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return entries_[a].frame < entries_[b].frame; });
    due_.reserve(entries_.size());
}

bool InputScript::load(const std::string& path, std::string& error, double frameDelta) {
    // Through the device's bounded reader: a folder, an endless device or a huge file is refused
    // with its reason instead of being read without end.
    std::string why;
    const auto bytes = Device::readFile(path, &why, nullptr, kMaxFileBytes);
    // Failing here or on bad JSON leaves an earlier script as it was, since only parse clears it.
    if (!bytes) {
        error = "input script " + path + ": cannot be read (" + why + ")";
        return false;
    }
    Json j;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!parseJsonText(text, j, why)) {
        error = "input script " + path + ": not valid JSON (" + why + ")";
        return false;
    }
    if (!parse(j, why, frameDelta)) {
        error = "input script " + path + ": " + why;
        return false;
    }
    return true;
}

void InputScript::feed(const Clock& clock) {
    // The round being played, then - for a repeating script whose round is played and whose next
    // round's time has come - the next one; never more than one new round in a frame, so a frame
    // always ends whatever the period.
    for (int round = 0; round < 2; ++round) {
        // With a period of 2 and events at 0.5 and 2.0, a clock of 2.0 delivers the second event
        // in the first pass, which makes finished() true; the second pass then moves offset_ to 2,
        // and the first event is next due at 2.5.
        if (round == 1) {
            if (!(repeatEvery_ > 0 && finished() && clock.unscaledTime + 1e-6 >= offset_ + repeatEvery_)) break;
            // Advancing by the period, not to the current clock, keeps a round that starts late
            // from shifting the ones after it.
            offset_ += repeatEvery_;
            for (Entry& e : entries_) e.delivered = false;
            timeCursor_ = frameCursor_ = 0;
        }
        // What falls due is a prefix of each ordered list; the frame delivers it in file order.
        due_.clear();
        while (frameCursor_ < byFrame_.size() && clock.frameCount >= entries_[byFrame_[frameCursor_]].frame)
            due_.push_back(byFrame_[frameCursor_++]);
        // The small tolerance counts a clock a hair short of the due time, such as 0.2999999999
        // for 0.3, as having reached it.
        while (timeCursor_ < byTime_.size() && clock.unscaledTime + 1e-6 >= offset_ + entries_[byTime_[timeCursor_]].time)
            due_.push_back(byTime_[timeCursor_++]);
        // The frame entries were collected before the timed ones; sorting by index merges them, so
        // 3 then 1 becomes 1 then 3.
        std::sort(due_.begin(), due_.end());
        for (std::uint32_t i : due_) {
            Entry& e = entries_[i];
            e.delivered = true;
            // A copy, so the stored entry keeps no pointer position and a later round reads the
            // pointer afresh.
            InputEvent ev = e.event;
            if (e.atPointer) {
                Vec3 p = Input::mousePosition();
                ev.position = {p.x, p.y};
            }
            Input::queue(ev);
        }
    }
}

// An empty script is finished at once. For a repeating script feed reads this as "the current
// round is played".
bool InputScript::finished() const { return timeCursor_ >= byTime_.size() && frameCursor_ >= byFrame_.size(); }

// Scans everything because entries_ is in file order. Frame 30 at 0.02 s counts as 29 * 0.02 =
// 0.58 s; starting from 0 absorbs the negative result of frame 0. For a repeating script this
// covers one round.
double InputScript::lastTime(double frameDelta) const {
    double last = 0;
    for (const Entry& e : entries_)
        last = std::max(last, e.byFrame ? static_cast<double>(e.frame - 1) * frameDelta : e.time);
    return last;
}

}  // namespace eng
