// The synthesiser: the game's kinds of sound come out at the right length, audible, the same
// every time; bad descriptions are clear errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/content/Content.h"

namespace {

using nlohmann::json;

// Root mean square of the samples in [from, to), the measure of loudness used below. The default
// `to` is clamped to the size, so a call with just the samples covers the whole clip. An empty
// range gives 0 instead of dividing by zero; a full-scale sine gives about 0.707.
double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Upward zero crossings per second: the frequency of a clean tone.
double frequencyOf(const std::vector<float>& s, int rate, std::size_t from, std::size_t to) {
    // Starts at from + 1 because each step looks back one sample. A sample of exactly 0 counts as
    // the upper side, so a crossing that lands on 0 is counted once. Unlike in rms, `to` is not
    // clamped: the caller must keep it within the samples.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0 && s[i] >= 0) ? 1 : 0;
    // The answer is coarse by one crossing per window: over 11025 samples at 22050 Hz a single
    // missed crossing shifts it by 2 Hz. The tolerances in the pitch test leave room for that.
    return crossings * double(rate) / double(to - from);
}

// Renders a description that is expected to be valid. EXPECT is used because gtest's ASSERT macros
// can't return from a function with a result; after a failure the test goes on with whatever is in
// `out`.
eng::SynthOutput renderOrFail(const json& description) {
    eng::SynthOutput out;
    std::string error;
    EXPECT_TRUE(eng::AudioSynth::render(description, out, error)) << error;
    return out;
}

// Descriptions of the sounds the game needs; engine/audio/README.md shows the same ones.
struct GameSound {
    const char* name;
    const char* description;
    // Expected length in seconds, worked out by hand from the description.
    double length;
};

// For layers the length is the latest end, not the sum: the coin's second tone starts at 0.07 and
// lasts 0.25, giving 0.32, while the hit's 0.35 s noise outlasts its 0.25 s tone. The music loop
// is 4 bars of 4 beats at 60/128 s each, 7.5 s. Change a length or start in a description and the
// number after it must follow.
const GameSound gameSounds[] = {
    {"engine hum loop",
     R"({"synth": "engine_hum", "freq": 48, "length": 1.0, "harmonics": 10, "brightness": 0.65,
         "rumble": 0.35, "noise": 0.15, "filter": {"cutoff": 1800}})",
     1.0},
    {"coin pickup",
     R"({"synth": "layers", "layers": [
          {"synth": "tone", "wave": "square", "freq": 988, "length": 0.07, "volume": 0.4},
          {"synth": "tone", "wave": "square", "freq": 1319, "length": 0.25, "start": 0.07, "volume": 0.4,
           "envelope": {"attack": 0.002, "decay": 0.2, "sustain": 0, "release": 0.03}}]})",
     0.32},
    {"hit",
     R"({"synth": "layers", "layers": [
          {"synth": "noise", "length": 0.35, "filter": {"cutoff": 4000, "to": 300},
           "envelope": {"attack": 0.001, "decay": 0.3, "sustain": 0, "release": 0.05}},
          {"synth": "tone", "wave": "saw", "freq": 140, "sweep": {"to": 40}, "length": 0.25, "volume": 0.6,
           "envelope": {"attack": 0.001, "decay": 0.2, "sustain": 0, "release": 0.05}}]})",
     0.35},
    {"explosion",
     R"({"synth": "layers", "layers": [
          {"synth": "noise", "color": "brown", "length": 1.6, "volume": 0.8, "filter": {"cutoff": 2500, "to": 120},
           "envelope": {"attack": 0.005, "decay": 1.4, "sustain": 0, "release": 0.2}},
          {"synth": "tone", "freq": 70, "sweep": {"to": 28}, "length": 1.0, "volume": 0.8,
           "envelope": {"attack": 0.005, "decay": 0.9, "sustain": 0, "release": 0.1}}]})",
     1.6},
    {"gunshot",
     R"({"synth": "layers", "layers": [
          {"synth": "noise", "length": 0.18, "volume": 0.8, "filter": {"cutoff": 7000, "to": 900},
           "envelope": {"attack": 0.0005, "decay": 0.15, "sustain": 0, "release": 0.03}},
          {"synth": "tone", "wave": "square", "freq": 220, "sweep": {"to": 60, "time": 0.06}, "length": 0.08,
           "volume": 0.5, "envelope": {"attack": 0.0005, "decay": 0.07, "sustain": 0, "release": 0.01}}]})",
     0.18},
    {"nitro whoosh",
     R"({"synth": "noise", "color": "pink", "length": 1.1, "volume": 4,
         "filter": {"type": "bandpass", "cutoff": 300, "to": 3500, "resonance": 2.5},
         "envelope": {"attack": 0.25, "decay": 0.7, "sustain": 0, "release": 0.15}})",
     1.1},
    {"ui click",
     R"({"synth": "tone", "wave": "triangle", "freq": 1800, "length": 0.03, "volume": 0.6,
         "envelope": {"attack": 0.0005, "decay": 0.025, "sustain": 0, "release": 0.005}})",
     0.03},
    {"music loop",
     R"({"synth": "music", "tempo": 128, "bars": 4, "volume": 0.8, "tracks": [
          {"instrument": {"synth": "tone", "wave": "saw", "filter": {"cutoff": 900},
                          "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.6, "release": 0.05}},
           "volume": 0.35, "gate": 0.8,
           "notes": "A2 . A2 A3 . A2 G2 - | F2 . F2 F3 . F2 E2 - | D2 . D2 D3 . D2 E2 - | A2 . A2 A3 . A2 G2 -"},
          {"instrument": {"synth": "tone", "waves": [{"wave": "square", "gain": 0.5}, {"wave": "sine", "ratio": 2, "gain": 0.3}],
                          "vibrato": {"rate": 5, "depth": 0.15},
                          "envelope": {"attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.1}},
           "volume": 0.25,
           "notes": "E4 - C5 - B4 - A4 G4 | A4 - - - . . C5 D5 | E5 - D5 - C5 - B4 - | A4 - - - - - . ."},
          {"instrument": {"synth": "tone", "wave": "triangle", "envelope": {"attack": 0.02, "release": 0.2}},
           "volume": 0.12,
           "notes": "A3+C4+E4 - - - - - - - | F3+A3+C4 - - - - - - - | D3+F3+A3 - - - - - - - | E3+G#3+B3 - - - - - - -"},
          {"instrument": {"synth": "tone", "freq": 150, "sweep": {"to": 45, "time": 0.12}, "length": 0.25,
                          "envelope": {"attack": 0.001, "decay": 0.2, "sustain": 0, "release": 0.05}},
           "volume": 0.8, "notes": "x . . . x . . ."},
          {"instrument": {"synth": "noise", "length": 0.18, "filter": {"type": "bandpass", "cutoff": 1800, "resonance": 0.8},
                          "envelope": {"attack": 0.001, "decay": 0.15, "sustain": 0, "release": 0.03}},
           "volume": 0.5, "notes": ". . x . . . x ."},
          {"instrument": {"synth": "noise", "length": 0.05, "filter": {"type": "highpass", "cutoff": 7000},
                          "envelope": {"attack": 0.001, "decay": 0.04, "sustain": 0, "release": 0.01}},
           "volume": 0.25, "notes": "x x x x x x x x"}]})",
     4 * 4 * 60.0 / 128},
};

// Takes each sound through AudioClip::fromSynth, then checks its format, length, loudness and peak
// before rendering it a second time.
TEST(AudioSynth, TheGameSoundsHaveTheirLengthAreAudibleAndRepeatExactly) {
    for (const GameSound& sound : gameSounds) {
        SCOPED_TRACE(sound.name);
        json description = json::parse(sound.description);
        std::string error;
        auto clip = eng::AudioClip::fromSynth(description, error, sound.name);
        // A failed ASSERT leaves the whole test, so the sounds after the first one that can't be
        // rendered are not checked in that run.
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 44100);
        // A clip holds whole frames, so its length may differ from the decimal one by up to one
        // frame at 44100 Hz.
        EXPECT_NEAR(clip->length(), sound.length, 1.0 / 44100);

        const std::vector<float>& s = clip->floatSamples();
        // A floor against silent or nearly silent output. It is taken over the whole clip, so long
        // decaying tails pull the figure down.
        EXPECT_GT(rms(s), 0.02);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // Samples must stay within -1 .. 1 whatever the description asks for; the nitro whoosh has
        // a volume of 4 and has to meet this too.
        EXPECT_LE(peak, 1.0f);

        // The second render starts from the same description and must match sample for sample,
        // noise included, so no clock or shared random state may leak into the result.
        auto again = eng::AudioClip::fromSynth(description, error, sound.name);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->floatSamples() == s);
    }
}

// Compares the shape reported by AudioSynth::check with the output of a real render. The two must
// agree exactly, so a change to how one of them rounds or sums lengths has to be made in the other
// as well.
TEST(AudioSynth, ACheckGivesTheShapeARenderHas) {
    // A clip knows its length before it is rendered: the game's sounds, every shipped
    // description, and the corners of the sizes (gated notes, layers that start late, a loop).
    std::vector<std::pair<std::string, json>> descriptions;
    for (const GameSound& sound : gameSounds) descriptions.emplace_back(sound.name, json::parse(sound.description));
    // The numbers fall between frames on purpose of rounding: at 22050 Hz the start of 0.31 s is
    // 6835.5 frames and the length of 0.013 s is 286.65. Rounding the two parts or their sum can
    // differ by a frame, which the exact comparison below would show.
    descriptions.emplace_back("late layer", json::parse(R"({"synth": "layers", "rate": 22050, "layers": [
        {"synth": "tone", "freq": 300, "length": 0.1}, {"synth": "noise", "length": 0.013, "start": 0.31}]})"));
    // At 97 beats per minute a beat is 60/97 s, about 27278.35 frames at 44100 Hz, so steps don't
    // start on whole frames. With the loop off, the release of 0.3 s also has to be treated alike
    // by both calls.
    descriptions.emplace_back("held notes", json::parse(R"({"synth": "music", "tempo": 97, "bars": 3, "loop": false,
        "tracks": [{"instrument": {"synth": "tone", "envelope": {"release": 0.3}}, "gate": 0.4, "notes": "C4 - - E4"}]})"));
    // Sound descriptions added to this folder are picked up without touching the test. A missing
    // folder makes the iterator throw, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(eng::Content::defaultRoot() / "sounds"))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            descriptions.emplace_back(entry.path().filename().string(), json::parse(in));
        }
    // Guards against passing on an empty or wrong folder. With 8 game sounds and the 2
    // descriptions above, the count must exceed 28, so at least 19 files have to be found.
    ASSERT_GT(descriptions.size(), std::size(gameSounds) + 20);
    for (const auto& [name, description] : descriptions) {
        SCOPED_TRACE(name);
        std::string error;
        eng::SynthShape shape;
        ASSERT_TRUE(eng::AudioSynth::check(description, error, &shape)) << error;
        eng::SynthOutput out = renderOrFail(description);
        EXPECT_EQ(shape.sampleRate, out.sampleRate);
        // Frame counts are compared without a tolerance; one frame of difference is a failure.
        EXPECT_EQ(shape.frames, out.samples.size());
    }
}

TEST(AudioSynth, TonesAndNotesSoundAtTheirPitch) {
    auto tone = renderOrFail(json::parse(R"({"synth": "tone", "freq": 1000, "length": 0.5, "rate": 22050})"));
    EXPECT_EQ(tone.sampleRate, 22050);
    EXPECT_EQ(tone.samples.size(), 11025u);
    // Half a second of 1000 Hz holds 500 cycles. Losing the crossing at the very start costs 2 Hz,
    // well inside the 5 allowed.
    EXPECT_NEAR(frequencyOf(tone.samples, 22050, 0, tone.samples.size()), 1000, 5);

    // Two bars at 60 bpm, a step per beat: A4 for a beat, a rest, an "x" hit at the second
    // instrument's own 300 Hz, then C5 held for three beats and silence.
    auto music = renderOrFail(json::parse(R"({"synth": "music", "tempo": 60, "bars": 2, "steps_per_beat": 1, "loop": false,
        "tracks": [{"instrument": {"synth": "tone", "envelope": {"attack": 0, "release": 0}}, "notes": "A4 . . C5 - - . ."},
                   {"instrument": {"synth": "tone", "freq": 300, "length": 0.9}, "notes": ". . x . . . . ."}]})"));
    const auto& s = music.samples;
    // At 60 bpm a beat lasts one second, which is 44100 frames at the default rate, so multiples
    // of `beat` address the steps directly.
    const std::size_t beat = 44100;
    // Two bars of four beats. ASSERT matters here because the windows below index up to 8 * beat
    // without checking.
    ASSERT_EQ(s.size(), 8 * beat);
    EXPECT_NEAR(frequencyOf(s, 44100, 0, beat), 440, 3);
    EXPECT_LT(rms(s, beat, 2 * beat), 1e-6);  // the rest is silent
    // The hit lasts 0.9 s, or 39690 frames. The window from 2000 to 38000 stays clear of its start
    // and its end, where the envelope or silence would disturb the count.
    EXPECT_NEAR(frequencyOf(s, 44100, 2 * beat + 2000, 2 * beat + 38000), 300, 3);
    // C5 is three semitones above A4: 440 * 2^(3/12) = 523.25 Hz. The window covers the note and
    // both "-" steps, so a note struck again or cut short would show up.
    EXPECT_NEAR(frequencyOf(s, 44100, 3 * beat, 6 * beat), 523.25, 3);
    EXPECT_GT(rms(s, 5 * beat, 6 * beat), 0.5);  // still held in its third beat
    // The release is 0, so nothing may ring on into the last two beats.
    EXPECT_LT(rms(s, 6 * beat, 8 * beat), 1e-6);
}

TEST(AudioSynth, EngineHumJoinsSeamlesslyWhenLooped) {
    // 57 Hz for 0.81 s is 46.17 cycles, not a whole number, so a plain tone cut at that length
    // would jump where the loop joins. The added noise has to join as well.
    auto hum = renderOrFail(json::parse(R"({"synth": "engine_hum", "freq": 57, "length": 0.81, "noise": 0.3})"));
    const auto& s = hum.samples;
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // The step from the last sample back to the first is what a looping player would output.
    // Measuring it against the largest step inside the clip needs no fixed threshold: the join may
    // be no rougher than the sound itself.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

TEST(AudioSynth, TheSeedChangesNoiseAndNothingElseDoes) {
    json a = json::parse(R"({"synth": "noise", "length": 0.1, "seed": 7})");
    // A deep copy, so the two descriptions differ in the seed alone.
    json b = a;
    b["seed"] = 8;
    EXPECT_EQ(renderOrFail(a).samples, renderOrFail(a).samples);
    EXPECT_NE(renderOrFail(a).samples, renderOrFail(b).samples);
}

TEST(AudioSynth, BadDescriptionsAreClearErrors) {
    struct Case {
        const char* description;
        // A part of the expected message, not all of it. Errors inside nested values carry their
        // path, such as layers[0].length.
        const char* message;
    } cases[] = {
        {R"([1, 2])", "sounds/x.json: must be an object"},
        {R"({})", "synth: missing"},
        {R"({"synth": "fm"})", "synth: must be one of tone, noise, engine_hum, layers, music"},
        {R"({"synth": "tone", "freq": 440})", "length: missing"},
        {R"({"synth": "tone", "freq": 440, "length": -1})", "length: must be above 0"},
        {R"({"synth": "tone", "freq": 440, "length": 1000})", "length: must be above 0 and at most 120"},
        {R"({"synth": "tone", "freq": 440, "length": 1, "lenght": 2})", "lenght: unknown key for synth 'tone'"},
        {R"({"synth": "tone", "freq": "high", "length": 1})", "freq: must be a number"},
        {R"({"synth": "tone", "freq": 440, "length": 1, "envelope": {"sustain": 2}})",
         "envelope.sustain: must be within 0 .. 1"},
        {R"({"synth": "tone", "freq": 440, "length": 1, "wave": "sine", "waves": [{}]})", "give either"},
        {R"({"synth": "noise", "length": 1, "color": "purple"})", "color: must be one of white, pink, brown"},
        {R"({"synth": "tone", "freq": 440, "length": 1, "rate": 1000})", "rate: must be within 8000 .. 96000"},
        {R"({"synth": "layers", "layers": [{"synth": "tone", "freq": 1}]})", "layers[0].length: missing"},
        {R"({"synth": "layers", "layers": []})", "layers: must be a list of 1 to 32 sounds"},
        {R"({"synth": "music", "tempo": 120, "bars": 1, "tracks": [{"instrument": {"synth": "tone"}, "notes": "C4 H4"}]})",
         "tracks[0].notes: bad note 'H4'"},
        {R"({"synth": "music", "tempo": 120, "bars": 1, "tracks": [{"instrument": {"synth": "engine_hum", "freq": 50}, "notes": "x"}]})",
         "tracks[0].instrument.synth: an instrument is a tone, noise or layers"},
        {R"({"synth": "music", "tempo": 20, "bars": 64, "tracks": [{"instrument": {"synth": "tone"}, "notes": "x"}]})",
         "bars: the loop would be longer than 120 s"},
        {R"({"synth": "music", "tempo": 120, "bars": 1.5, "tracks": []})", "bars: must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::string error;
        // Each text is valid JSON, so parse succeeds and the refusal comes from the synthesiser.
        // For example, 64 bars of 4 beats at 20 bpm would last 768 s, over the limit of 120.
        EXPECT_FALSE(eng::AudioClip::fromSynth(json::parse(c.description), error, "sounds/x.json"));
        // Finding the name at position 0 means the message starts with it, so the reader learns
        // which sound is at fault.
        EXPECT_EQ(error.rfind("sounds/x.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AudioSynth, DescriptionsThatWouldStallLoadingAreRefused) {
    json heavy = {{"synth", "layers"}, {"layers", json::array()}};
    // Both the 32 layers and the 100 s are within their own limits, so it is the total of 3200 s
    // that must be refused.
    for (int i = 0; i < 32; ++i) heavy["layers"].push_back({{"synth", "tone"}, {"freq", 100 + i}, {"length", 100}});
    json deep = {{"synth", "tone"}, {"freq", 440}, {"length", 0.1}};
    // Each pass wraps the sound so far in a new one-layer group, leaving the tone under six
    // levels. The new value is built from a copy of `deep` before the assignment replaces it.
    for (int i = 0; i < 6; ++i) deep = {{"synth", "layers"}, {"layers", {deep}}};
    // Nine notes joined by "+" are one more than a chord may have.
    json chord = json::parse(R"({"synth": "music", "tempo": 120, "bars": 1,
        "tracks": [{"instrument": {"synth": "tone"}, "notes": "C4+D4+E4+F4+G4+A4+B4+C5+D5"}]})");

    struct Case {
        const char* what;
        json description;
        const char* message;
    } cases[] = {
        {"32 layers of 100 s", heavy, "too much to render"},
        {"layers six deep", deep, "nested more than 4 levels deep"},
        {"a nine-note chord", chord, "a chord of more than 8 notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SynthOutput out;
        std::string error;
        EXPECT_FALSE(eng::AudioSynth::render(c.description, out, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AudioSynth, SoundFilesLoadByTheirExtension) {
    auto dir = std::filesystem::path(::testing::TempDir()) / "synth_sound_files";
    std::filesystem::create_directories(dir);
    // Removes the folder when the test ends, also when ASSERT_TRUE below returns early.
    struct remove_dir {
        std::filesystem::path path;
        ~remove_dir() { std::filesystem::remove_all(path); }
    } cleanup{dir};
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before fromFile opens it.
    std::ofstream(dir / "blip.json") << R"({"synth": "tone", "freq": 880, "length": 0.1})";
    std::ofstream(dir / "broken.json") << R"({"synth": "tone", )";
    std::string error;
    auto clip = eng::AudioClip::fromFile((dir / "blip.json").string(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->length(), 0.1, 1e-4);
    // Text that breaks off must come back as a null clip and a message naming the file, not as an
    // exception from the JSON parser.
    EXPECT_FALSE(eng::AudioClip::fromFile((dir / "broken.json").string(), error));
    EXPECT_NE(error.find("broken.json: not valid JSON"), std::string::npos) << error;
}

}  // namespace
