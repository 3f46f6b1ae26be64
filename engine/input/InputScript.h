#pragma once
// Input for headless runs: a JSON list of timed events, played back frame by frame.
//
//   [ {"t": 0.5, "key": "space", "down": true},
//     {"t": 0.5, "key": "space", "down": false},
//     {"frame": 30, "touch": 0, "x": 100, "y": 200, "phase": "began", "pressure": 0.8},
//     {"t": 1.0, "mouse": 0, "down": true, "x": 640, "y": 360},
//     {"t": 1.2, "mouse": "move", "x": 700, "y": 360},
//     {"t": 1.5, "mouse": "wheel", "dx": 0, "dy": 1},
//     {"t": 2.0, "accel": [0, -1, 0]} ]
//
// "t" is seconds of real (unscaled) time since the start, "frame" the frame number (the first
// frame is 1); an event is delivered in the first frame that reaches it, events of one frame in
// file order. Positions are pixels from the bottom left of the screen. "down" defaults to true.
// Touch phases: "began", "moved", "ended", "canceled".
//
// The object form {"repeat_every": S, "events": [...]} plays its list again every S seconds for
// as long as the run lasts (its events by "t" only, none later than S). A frame starts at most
// one new round, so S must be at least one frame's delta (the loader is told the delta).
//
// A script file larger than kMaxFileBytes is refused before it is read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputEvent.h"

namespace eng {

struct Clock;

class InputScript {
public:
    struct Entry {
        bool byFrame = false;
        double time = 0.0;
        std::int64_t frame = 0;
        InputEvent event;
        bool atPointer = false;  // a mouse button without a position acts where the pointer is
        bool delivered = false;
    };

    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    // Parses a script; on a mistake returns false with a message naming the entry and field.
    // `frameDelta`: the run's frame delta in seconds, the shortest "repeat_every" taken.
    bool parse(const nlohmann::json& j, std::string& error, double frameDelta = 0);
    // Reads and parses a file; the message names the file.
    bool load(const std::string& path, std::string& error, double frameDelta = 0);

    // Queues (Input::queue) every event due at this frame of the clock, once.
    void feed(const Clock& clock);
    bool finished() const;  // never for a repeating script
    bool repeats() const { return repeatEvery_ > 0; }
    // Seconds from the start to the last event (a "frame" entry counted at `frameDelta` a frame);
    // 0 for an empty script.
    double lastTime(double frameDelta) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    // Orders the entries for playback: each clock's entries by when they fall due (ties keep
    // file order), so a frame looks only at the entries it delivers.
    void index();

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> byTime_;   // indices of the "t" entries, by time
    std::vector<std::uint32_t> byFrame_;  // indices of the "frame" entries, by frame
    std::vector<std::uint32_t> due_;      // this frame's entries, delivered in file order
    size_t timeCursor_ = 0;
    size_t frameCursor_ = 0;
    double repeatEvery_ = 0;  // 0: played once
    double offset_ = 0;       // start of the round being played
};

}  // namespace eng
