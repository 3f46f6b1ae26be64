// What the photo camera and the back-to-bike screens read of the running tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Kind.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/screens/nui_back_to_bike_ads.h"
#include "game/screens/nui_back_to_bike_timescale.h"
#include "game/screens/nui_camera.h"
#include "game/tasks/task_controller.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {
// Ownership goes to `keep`, and the caller gets a plain pointer that is good only while `keep`
// lives. Later calls may grow the vector, but that moves only the owning pointers, so tasks handed
// out earlier stay at their addresses.
task* make_task(std::vector<std::unique_ptr<task>>& keep, const std::string& name, std::vector<std::string> tags, bool strict) {
    auto t = std::make_unique<task_simple>();
    eng::KindInfo::stamp(t.get(), eng::kindOf<task_simple>());  // copied by its kind, as content assets are
    t->name = name;
    t->tags = std::move(tags);
    t->strict_start_end = strict;
    keep.push_back(std::move(t));
    return keep.back().get();
}
}  // namespace

TEST(TaskReaders, PhotoTagsNameTheHeldThenTheActiveTasksTagsNearTheSectionsEnd) {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    nui_camera* CAMERA = r.g->CAMERA.get();
    ASSERT_NE(CAMERA, nullptr);
    std::vector<std::unique_ptr<task>> keep;
    // Empties the slots first, so that a task the scene may have started adds nothing to the
    // expected tags.
    TASK->clear_slots();
    TASK->start_holded_task(make_task(keep, "held", {"bridge"}, true));
    TASK->start_task(make_task(keep, "active", {"truck", "king"}, true));

    // The tasks' share of the photo's tags (the road and the weather add their own).
    auto task_tags = [&] {
        // Keeps the order of `photo_tags()`, so the comparisons below check the sequence as well
        // as the presence of the tags.
        std::vector<std::string> out;
        for (const std::string& t : CAMERA->photo_tags())
            if (t == "spec_photo_bridge" || t == "spec_photo_truck" || t == "spec_photo_king") out.push_back(t);
        return out;
    };
    // The limit itself still counts as near: at `on_road_check_photo_tags` the tags come, at one
    // more they are gone.
    r.BLD->on_road = r.BLD->on_road_check_photo_tags;
    // Each task tag gets the prefix `spec_photo_`: "bridge" of the held task comes first, then
    // "truck" and "king" in the active task's own order.
    EXPECT_EQ(task_tags(), (std::vector<std::string>{"spec_photo_bridge", "spec_photo_truck", "spec_photo_king"}));
    r.BLD->on_road = r.BLD->on_road_check_photo_tags + 1;
    EXPECT_TRUE(task_tags().empty()) << "too far from the section's end";
    // Back within the distance, so the empty result can only come from the cleared slots.
    r.BLD->on_road = 0;
    TASK->clear_slots();
    EXPECT_TRUE(task_tags().empty()) << "no task runs";
}

TEST(TaskReaders, BackToBikeAsksForTheRaceAndForAStrictTask) {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    std::vector<std::unique_ptr<task>> keep;
    TASK->clear_slots();
    EXPECT_FALSE(nui_back_to_bike_ads::holded_task_is_racing());
    EXPECT_FALSE(nui_back_to_bike_timescale::strict_task_running());

    // The stand-in race below, not the content's race task of the same name.
    std::erase_if(TASK->tasks_list, [](const task* t) { return t && t->name == "racing"; });
    TASK->start_task(make_task(keep, "racing", {}, false));
    EXPECT_FALSE(nui_back_to_bike_ads::holded_task_is_racing()) << "active, not held";
    EXPECT_FALSE(nui_back_to_bike_timescale::strict_task_running());
    // The same task moves from the active to the held slot, which alone turns the race answer
    // true; not being strict, it leaves the other answer false.
    TASK->hold_active_task();
    EXPECT_TRUE(nui_back_to_bike_ads::holded_task_is_racing());
    EXPECT_FALSE(nui_back_to_bike_timescale::strict_task_running());
    // The race stays held and is not strict, so the true answer must come from the active slot.
    TASK->start_task(make_task(keep, "strict", {}, true));
    EXPECT_TRUE(nui_back_to_bike_timescale::strict_task_running()) << "the active one is strict";
    // Without this the strict active task would still answer true and hide whether the held slot
    // is read.
    TASK->clear_slots();
    TASK->start_holded_task(make_task(keep, "strict_held", {}, true));
    EXPECT_TRUE(nui_back_to_bike_timescale::strict_task_running()) << "the held one is strict";
}

TEST(TaskReaders, TheOfferStopsTimeOnlyDuringARaceAndHidingItLetsTheRaceRunOn) {
    ride_world r;
    task_controller* TASK = r.g->TASK.get();
    std::vector<std::unique_ptr<task>> keep;
    TASK->clear_slots();
    eng::GameObject* offer = r.world.createObject("offer");
    offer->addComponent<nui_back_to_bike_ads>();

    r.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1) << "no race";
    // A value other than 1 shows the difference between leaving the time scale alone and resetting
    // it to 1.
    eng::Time::setTimeScale(0.5f);
    offer->setActive(false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f) << "hiding it outside a race leaves time alone";
    // The time scale is static, so it is put back by hand before the race case.
    eng::Time::setTimeScale(1);

    std::erase_if(TASK->tasks_list, [](const task* t) { return t && t->name == "racing"; });
    // The race is held before the offer is shown again, so the offer finds it when it wakes.
    TASK->start_holded_task(make_task(keep, "racing", {}, false));
    offer->setActive(true);
    r.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    offer->setActive(false);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    TASK->clear_slots();
}
