// Two runs of the game over one data folder: the story's cursor saved by the first comes back in
// the second, which starts from fresh content and a fresh world.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/save_load.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "tests/engine/device/TempDir.h"

namespace {

// One run: the shipped content and the game scene, created (start-up has loaded the progress).
struct game_run {
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    eng::World world;
    G* hub = nullptr;
    bool start() {
        if (!content.load(diag)) return false;
        world.setContent(&content);
        if (!world.loadSceneNow("game")) return false;
        hub = world.find("G")->getComponent<G>();
        return hub && hub->STORY;
    }
};

// The first event of a part with at least two road trips, so that a saved road trip past the
// first is one the event really has.
int first_multi_trip_event(const s_part& part) {
    for (size_t i = 1; i < part.story_part_events.size(); ++i)
        if (part.story_part_events[i]->roadtrips.size() >= 2) return static_cast<int>(i);
    return -1;
}

TEST(StoryResume, ASecondRunOverTheSameFolderResumesTheSavedCursor) {
    test::TempDir dir;
    test::ScopedEnv data_dir{"DUSKROVER_DATA_DIR", dir.path().c_str()};
    int multi = -1;
    {
        game_run first;
        ASSERT_TRUE(first.start());
        s_main* story = first.hub->STORY;
        ASSERT_FALSE(story->story_parts.empty());
        s_part* part = story->story_parts.front();
        multi = first_multi_trip_event(*part);
        ASSERT_GE(multi, 1) << "the shipped first part has an event of several road trips after its first";
        EXPECT_EQ(story->get_cur_event(), part->story_part_events.front()) << "a fresh folder starts at the first event";
        for (int i = 0; i < multi; ++i) {
            part->story_part_events[i]->event_finished = true;
            part->story_part_events[i]->cutscene_finished = true;
        }
        s_event* riding = part->story_part_events[multi];
        riding->cur_roadtrip = 1;
        riding->cur_roadtrip_part = 1;
        first.hub->SL->save_story();
        ASSERT_TRUE(first.hub->ORVOPREFS->flush());
    }
    game_run second;
    ASSERT_TRUE(second.start());
    s_part* part = second.hub->STORY->story_parts.front();
    for (int i = 0; i < multi; ++i) {
        const s_event* done = part->story_part_events[i];
        EXPECT_TRUE(done->event_finished) << done->name;
        EXPECT_TRUE(done->cutscene_finished) << done->name;
    }
    const s_event* riding = part->story_part_events[multi];
    EXPECT_EQ(second.hub->STORY->get_cur_event(), riding);
    EXPECT_EQ(riding->cur_roadtrip, 1);
    EXPECT_EQ(riding->cur_roadtrip_part, 0) << "the road part is never kept: the road trip starts again";
    EXPECT_FALSE(riding->event_finished);
}

}  // namespace
