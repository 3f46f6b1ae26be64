#pragma once
// The two task slots: the active task and the held task, each a running copy of a catalogue
// asset made by name; and the road task list drawn from the current task scheme, which supplies
// the next road task when a road-trip part names none.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/tasks/road_tally.h"
#include "game/tasks/task.h"

class s_roadtrip;
class task_scheme;

class task_controller : public eng::Behaviour {
public:
    task_scheme* ts_standart = nullptr;  // the scheme when the road trip names none
    std::string last_task;               // name of the task last started in either slot
    std::vector<std::unique_ptr<task>> tasks;  // copies made by add_task
    std::unique_ptr<task> active_task;   // run time, not authored
    std::unique_ptr<task> holded_task;
    std::vector<task*> tasks_list;       // the catalogue every running task is copied from, by name
    std::vector<task*> road_task_list;   // drawn from cur_road_task_scheme (assets, not copies)
    int cur_road_task_list = 0;          // the next entry of road_task_list
    task_scheme* cur_road_task_scheme = nullptr;
    road_tally tally;                    // run time: what the road got while the active task ran

    template <class V> void fields(V& v) {
        v("ts_standart", ts_standart)("last_task", last_task)("active_task", active_task)("holded_task", holded_task)
         ("tasks_list", tasks_list)("road_task_list", road_task_list)("cur_road_task_list", cur_road_task_list)
         ("cur_road_task_scheme", cur_road_task_scheme);
    }

    // The names of the tasks started keep their room: a task starting mid-ride copies its name
    // into them.
    task_controller();

    void update() override { update_tasks(); }

    // Per frame: the active task's update, then (read afresh) the held task's.
    void update_tasks();
    // After every road part: the active task's road step, then (read afresh) the held task's.
    void check_buildroadEV();

    // The first catalogue asset named `name`, copied under that name; null when none.
    std::unique_ptr<task> clone_task(const std::string& name) const;
    // A copy of the catalogue task `name` enters the active slot and starts; the task there before
    // is let go without its end step. Nothing changes when no asset has that name.
    void start_task(const std::string& name, task* original);
    void start_task(const std::string& name) { start_task(name, nullptr); }
    // The asset joins the catalogue when missing, then starts by its name.
    void start_task(task* TSK);
    // The same three for the held slot (hold_start_task runs).
    void start_holded_task(const std::string& name, task* original);
    void start_holded_task(const std::string& name) { start_holded_task(name, nullptr); }
    void start_holded_task(task* TSK);
    // The held task's step at a road section's task point (nothing with an empty held slot).
    void hold_check_road_task();
    // The active task moves to the held slot (no step of either runs); the active slot empties.
    void hold_active_task();
    // The slot's task ends (its end step runs) and leaves the slot; nothing for an empty slot.
    void finish_active_task(bool success);
    void finish_holded_task(bool success);
    // Both slots empty without any end step (the ride reset, the main menu).
    void clear_slots();

    // A copy of the catalogue task `name`, kept in `tasks`; null when none.
    task* add_task(const std::string& name);
    // The first catalogue asset named `name`, or null.
    task* task_from_list(const std::string& name) const;

    // The next task of the road task list starts; after its last a fresh list is drawn.
    void next_road_task();
    // A fresh draw from the current scheme, from its first entry.
    void rebuild_road_task_list();
    // The running road trip's scheme (or ts_standart) becomes current and is drawn afresh.
    void sync_task_scheme();
    // The road tasks a road trip starts with: kept when it starts, dealt again when it is
    // restarted, so a restart after a loss meets the same tasks (the lost fight included).
    void keep_roadtrip_tasks(const s_roadtrip* rt);
    // True when the kept tasks are this road trip's: the list and its cursor are back as they were.
    bool replay_roadtrip_tasks(const s_roadtrip* rt);
    // "" for "", else " " + ST.
    static std::string task_msg_addition(const std::string& ST);
    void restart_current_task() {}

    // A task call under way. The controller's own operations hold one, and so does a combat's
    // move to its next action, which may come from outside any task step (a message button's
    // jump) and end the script, finishing the combat's own slot. A task that loses its slot
    // meanwhile is kept until the outermost call returns. A null controller counts nothing.
    class task_call {
    public:
        explicit task_call(task_controller* c) : c_(c) {
            if (c_) ++c_->calls_;
        }
        ~task_call() {
            if (c_ && --c_->calls_ == 0) c_->drop_let_go();
        }
        task_call(const task_call&) = delete;
        task_call& operator=(const task_call&) = delete;

    private:
        task_controller* c_;
    };

private:
    // One slot's start (a copy by name, let the occupant go, its start step) and finish.
    void start_in(std::unique_ptr<task>& slot, void (task::*start)(), const std::string& name, task* original);
    void finish_in(std::unique_ptr<task>& slot, void (task::*end)(), bool success);
    void add_to_catalogue(task* TSK);
    // Logs what the road got under the task that leaves the active slot, and starts counting
    // for the next one.
    void log_tally(const std::string& next_task);
    // A task that lost its slot may still be running the call that made it lose it (a combat
    // finishing or replacing itself): it is kept here until no task call is under way.
    void let_go(std::unique_ptr<task> t);
    void drop_let_go();
    std::vector<std::unique_ptr<task>> let_go_;
    // Copies whose run is over, one per task name: the next start of that task resets one in
    // place from its asset instead of copying the asset anew, so a ride's task switches build
    // nothing on the heap once each task has run once.
    std::vector<std::unique_ptr<task>> spare_;
    std::vector<std::unique_ptr<task>>::iterator spare_named(const std::string& name);
    std::unique_ptr<task> take_spare(const std::string& name);
    // A spare copy of every task the ride may start from the current scheme and the road trip
    // (its parts' tasks), made as the road trip starts rather than at the task's first start.
    void prepare_spares(const s_roadtrip* rt);
    int calls_ = 0;  // task calls under way
    // The road task list and cursor as the road trip `kept_rt_` started with them.
    const s_roadtrip* kept_rt_ = nullptr;
    std::vector<task*> kept_list_;
    int kept_cursor_ = 0;
};
