// Localisation: the text tables turned into language columns, the language choice at creation
// (device language, English, a stored choice kept), missing identifiers and short lines, token
// rendering into texts, re-rendering on a change of language, and the language buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/get_string.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/ui/nui_lang_btn.h"
#include "game/ui/nui_settings.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TempContent;

// Sets the device language for one test through the locale environment.
class DeviceLanguage {
public:
    // Saves and removes all three variables before setting LANG, because LC_ALL and LC_MESSAGES
    // take precedence over LANG and would hide the chosen language. It must be constructed before
    // the localisation is created, since the language is picked at that moment.
    explicit DeviceLanguage(const char* lang) {
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(v);
            // The text is copied at once, as the pointer from getenv may not survive the unsetenv
            // below. An empty optional records that the variable was not set, which differs from
            // being set to an empty text.
            saved_.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
        setenv("LANG", lang, 1);
    }
    // Puts each variable back as it was and removes those that did not exist, so one test's
    // language does not leak into the next.
    ~DeviceLanguage() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class Localization : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::keepLines(200);
        eng::Log::clearKept();
        // Each part is built for one rule: p1 has full lines, p2 has only the two lines that are
        // always dropped, p3 repeats hello and has a line too short for every language, p4 keeps a
        // single line, and none has no lines at all. The spaces and capitals around RUSSIAN test
        // the matching of the device language.
        dir.write("assets/loc.json", R"([
          {"kind": "locamain", "name": "texts", "Languages": ["English", "Russian", "German"], "LOCAPARTS": ["p1", "none", "p2", "p3", "p4"]},
          {"kind": "locapart", "name": "p1", "loclines": [{"strs": ["#head"]},
             {"strs": ["systemLanguage", "English", " RUSSIAN ", "German"]},
             {"strs": ["systemLanguageLoc", "English", "Русский", "Deutsch"]},
             {"strs": ["hello", "Hello", "Привет", "Hallo"]},
             {"strs": ["#end"]}]},
          {"kind": "locapart", "name": "p2", "loclines": [{"strs": ["#head"]}, {"strs": ["#only two"]}]},
          {"kind": "locapart", "name": "p3", "loclines": [{"strs": ["#head"]}, {"strs": ["hello", "Hi again", "x", "y"]},
             {"strs": ["short", "Short"]}, {"strs": ["#end"]}]},
          {"kind": "locapart", "name": "p4", "loclines": [{"strs": ["#head"]}, {"strs": ["middle", "M", "С", "Mi"]}, {"strs": ["#end"]}]},
          {"kind": "locapart", "name": "none"},
          {"kind": "symbols", "name": "symbols"}])");
        content = std::make_unique<eng::Content>(dir.root());
        eng::Diagnostics diag;
        ASSERT_TRUE(content->load(diag)) << diag.errors().front();
        world.setContent(content.get());
        // The hub stands outside the world, so its references are set one by one and none of its
        // start steps run.
        hub = std::make_unique<G>();
        G::AME = hub.get();
        hub->SYM = content->asset<symbols>("symbols");
    }
    // Clears the static pointer before the fixture destroys the hub it points to.
    void TearDown() override {
        G::AME = nullptr;
        eng::Log::keepLines(0);
    }
    // The scene: the localisation (inactive until start() when asked) and two texts.
    void build(bool active = true) {
        // The active flag is spliced into the JSON text. When it is true the localisation starts
        // during this call, so the device language and any other condition of a test must be in
        // place before build.
        ASSERT_TRUE(content->buildObjects(nlohmann::json::parse(std::string(R"([
          {"name": "loc", "active": )") + (active ? "true" : "false") + R"(, "components": [{"type": "localization", "LOCAMAIN": "texts", "autostart": true}]},
          {"name": "canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "title", "components": [{"type": "Text"}, {"type": "get_string", "ID": ["hello"]}]},
            {"name": "line", "components": [{"type": "Text"}, {"type": "get_string", "ID": ["$Go", "s>", "nowhere", "n>", "middle", ""]}]}]}
        ])"), "test", world, diag));
        loc = world.find("loc")->getComponent<localization>();
        hub->LOC = loc;
    }
    std::string text(const char* path) { return world.find(path)->getComponent<eng::Text>()->text; }

    TempContent dir;
    std::unique_ptr<eng::Content> content;
    eng::Diagnostics diag;
    eng::World world;
    std::unique_ptr<G> hub;
    localization* loc = nullptr;
};

TEST_F(Localization, ColumnsSkipEachPartsFirstAndLastLineAndTheEarlierIdentifierWins) {
    DeviceLanguage lang("en_GB.UTF-8");
    build();
    // Column 0 holds the identifiers and column n the nth language, so English is 1, Russian 2 and
    // German 3.
    ASSERT_EQ(loc->columns.size(), 4u) << "the identifiers and three languages";
    // The repeated hello stays in the table; it is the lookup that stops at the first match.
    EXPECT_EQ(loc->columns[0].strs, (std::vector<std::string>{"systemLanguage", "systemLanguageLoc", "hello", "hello", "short", "middle"}))
        << "a part of two lines adds nothing, a part of three only its middle line, a missing part is skipped";
    EXPECT_EQ(loc->find_string("hello", 2), "Привет") << "the first part's line, not the later one";
    EXPECT_EQ(loc->find_string("middle", 3), "Mi");
    // A failed lookup returns the identifier behind a $ and never an empty text, so a gap in the
    // tables is visible on screen. An unknown column, even a negative one, is treated the same
    // way.
    EXPECT_EQ(loc->find_string("missing", 1), "$missing");
    EXPECT_EQ(loc->find_string("hello", 4), "$hello") << "a column past the languages";
    EXPECT_EQ(loc->find_string("hello", -1), "$hello");
}

TEST_F(Localization, AShortLineGivesTheIdentifierForItsMissingLanguagesAndIsReportedOnce) {
    DeviceLanguage lang("en_GB.UTF-8");
    build();
    EXPECT_EQ(loc->find_string("short", 1), "Short");
    EXPECT_EQ(loc->find_string("short", 2), "$short");
    EXPECT_EQ(loc->find_string("short", 3), "$short");
    // The build has already prepared the columns once. A second pass meets the same short line
    // again and must not add a second report.
    loc->prepare();
    int reports = 0;
    for (const auto& l : eng::Log::keptLines()) reports += l.find("\"short\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(Localization, TheDeviceLanguageIsPickedAtFirstStartTrimmedAndWithoutCase) {
    struct Case {
        const char* locale;
        int column;
    };
    // Japanese has no column and C names no language, so both fall back to English in column 1.
    // Russian matches although its table entry is padded and in capitals.
    for (const Case c : {Case{"ru_RU.UTF-8", 2}, Case{"de_DE", 3}, Case{"ja_JP.UTF-8", 1}, Case{"C", 1}}) {
        DeviceLanguage lang(c.locale);
        // Without clearing, the localisation of the previous round would still be in the world and
        // find could return it instead of the new one.
        world.clearScene();
        build();
        EXPECT_EQ(loc->selected_lang, c.column) << c.locale;
        EXPECT_EQ(loc->old_selected_lang, c.column) << c.locale;
    }
}

TEST_F(Localization, AStoredChoiceIsNotReplacedByTheDeviceLanguage) {
    DeviceLanguage lang("ru_RU.UTF-8");
    // Built inactive so that the choice can be stored before creation runs. The device language is
    // Russian, so a result of 2 instead of 3 would mean that the stored choice was replaced.
    build(false);
    loc->selected_lang = 3;  // what the progress loader sets from the store before the creation
    world.find("loc")->setActive(true);
    EXPECT_EQ(loc->selected_lang, 3);
    // Without a column argument the lookup uses the selected language, here German.
    EXPECT_EQ(loc->find_string("hello"), "Hallo") << "the columns were prepared all the same";
}

TEST_F(Localization, TokensRenderAndEveryTextFollowsAChangeOfLanguage) {
    DeviceLanguage lang("en_US.UTF-8");
    build();
    world.step(0.016f);
    EXPECT_EQ(text("canvas/title"), "Hello");
    // The tokens in order: $Go is literal text, s> a space, nowhere an unknown identifier shown
    // with its $, n> a line break, middle a table text, and the empty token adds nothing.
    EXPECT_EQ(text("canvas/line"), "Go $nowhere\nM");
    EXPECT_EQ(get_string::render({"$" + hub->SYM->arrow_up + "5", "s>", "$x"}, loc), "\u0386" "5 x") << "a glyph from the table";
    EXPECT_EQ(get_string::render({}, loc), "");

    // The texts are checked with no step in between, so the change of language has to render them
    // directly.
    loc->set_lang_N(2);
    EXPECT_EQ(text("canvas/title"), "Привет");
    EXPECT_EQ(text("canvas/line"), "Go $nowhere\nС");
    // The overwritten text serves as a marker: a second render would replace it with the Russian
    // word.
    world.find("canvas/title")->getComponent<eng::Text>()->text = "changed";
    loc->set_lang_N(2);
    EXPECT_EQ(text("canvas/title"), "changed") << "the column already shown: no new render";

    // The text goes away while the localisation still lists it. The next change of language must
    // skip and drop it without touching the destroyed object.
    world.destroy(world.find("canvas/line"));
    world.step(0.016f);
    loc->next_lang();
    EXPECT_EQ(loc->selected_lang, 3);
    EXPECT_EQ(loc->texts.size(), 1u) << "the destroyed text was dropped";
    EXPECT_EQ(text("canvas/title"), "Hallo");
    // The step from 3 leads to 1 and not to 0, because column 0 holds identifiers and not a
    // language.
    loc->next_lang();
    EXPECT_EQ(loc->selected_lang, 1) << "after the last column, the first";
}

// A button takes its caption from the systemLanguageLoc line in its own column, whatever language
// is selected. The device language makes column 2 the selected one, so button 2 gets the settings'
// sprite and colour, and button 3 the plain sprite in black.
TEST_F(Localization, LanguageButtonsNameEachLanguageInItselfAndMarkTheSelectedOne) {
    DeviceLanguage lang("ru_RU.UTF-8");
    build();
    ASSERT_TRUE(content->buildObjects(nlohmann::json::parse(R"([
      {"name": "settings", "components": [{"type": "nui_settings", "IMselect": "rounded", "IMnotselect": "white",
        "IMselect_color": [1, 0.8, 0, 1]}]},
      {"name": "btn", "components": [{"type": "Image"}, {"type": "Text"}, {"type": "nui_lang_btn",
        "btn_txt": {"ref": "btn", "type": "Text"}, "IM": {"ref": "btn", "type": "Image"}}]}])"), "test", world, diag));
    hub->NUISETS = world.find("settings")->getComponent<nui_settings>();
    auto* btn = world.find("btn")->getComponent<nui_lang_btn>();
    auto* im = world.find("btn")->getComponent<eng::Image>();
    btn->update_btn(2);
    EXPECT_EQ(btn->btn_txt->text, "Русский");
    EXPECT_EQ(im->sprite, "rounded");
    EXPECT_EQ(im->color, (eng::Color{1, 0.8f, 0, 1}));
    btn->update_btn(3);
    EXPECT_EQ(btn->btn_txt->text, "Deutsch");
    EXPECT_EQ(im->sprite, "white");
    EXPECT_EQ(im->color, (eng::Color{0, 0, 0, 1}));
    // The press selects the language number that the last update_btn call gave the button, which
    // was 3.
    btn->press_this();
    EXPECT_EQ(loc->selected_lang, 3);
}

TEST(Symbols, TheGlyphTableHasItsDefaultCodePoints) {
    // Built without any content, so the glyphs come from the member defaults. The fixture above
    // relies on them too, as its symbols asset sets no fields.
    symbols s;
    EXPECT_EQ(s.arrow_up, "\u0386");
    EXPECT_EQ(s.r_horn_letter, "\u01A6");
    EXPECT_EQ(s.new_back, "\u03B2");
    EXPECT_EQ(s.coin, "");
    EXPECT_EQ(s.life_half_small, "");
}

}  // namespace
