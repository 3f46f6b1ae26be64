/*
 * Runs up to two tasks at a time, one in the active slot and one in the held slot, and picks the
 * road tasks that follow. A start looks its name up in the catalogue, takes a spare copy or clones
 * the asset, lets the slot's occupant go and calls the new task's start step. A task that loses
 * its slot waits in let_go_ while a task_call is alive, then moves to spare_, where the next start
 * of the same name finds it. The road list is drawn from the current scheme and can be kept and
 * put back when a road trip restarts.
 */
#include "game/tasks/task_controller.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_race.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_racing.h"
#include "game/tasks/task_scheme.h"

// Takes over ownership and leaves the caller's slot null; an empty slot may be passed and adds
// nothing.
void task_controller::let_go(std::unique_ptr<task> t) {
    if (t) let_go_.push_back(std::move(t));
}

void task_controller::drop_let_go() {
    // hold_active_task and clear_slots call this directly, perhaps from inside a task step, so the
    // count is tested here as well as in the guard's destructor. A start made within update_tasks
    // raises calls_ to 2; its end leaves 1 and nothing moves until the outer guard brings it to 0.
    if (calls_ != 0 || let_go_.empty()) return;
    // No task call is under way: the copies let go are done and may be reset for a later start.
    for (std::unique_ptr<task>& t : let_go_)
        if (t && spare_named(t->name) == spare_.end()) spare_.push_back(std::move(t));
    // A copy whose name already had a spare was not moved out above and is destroyed here.
    let_go_.clear();
}

std::vector<std::unique_ptr<task>>::iterator task_controller::spare_named(const std::string& name) {
    return std::find_if(spare_.begin(), spare_.end(), [&](const std::unique_ptr<task>& s) { return s->name == name; });
}

namespace {
constexpr size_t kTaskNameRoom = 64;  // longer than any task's name
}  // namespace

task_controller::task_controller() {
    last_task.reserve(kTaskNameRoom);
    tally.task_name.reserve(kTaskNameRoom);
}

// Null sends start_in on to clone_task. The spare leaves spare_ before it is reset, so a running
// copy is not found there by a start of the same name.
std::unique_ptr<task> task_controller::take_spare(const std::string& name) {
    const task* asset = task_from_list(name);
    if (!asset || !asset->kind()) return nullptr;
    auto it = spare_named(name);
    if (it == spare_.end()) return nullptr;
    std::unique_ptr<task> copy = std::move(*it);
    spare_.erase(it);
    // An asset of another kind under the name (content loaded since): the spare goes.
    if (copy->kind() != asset->kind()) return nullptr;
    if (task_combat* combat = copy->get_task_combat()) combat->keep_caught_room();
    // Every field from the asset, as a fresh copy takes them; then what the list leaves out.
    const eng::KindInfo* k = asset->kind();
    eng::FieldCollector c;
    // The asset is read, not changed: collect wants a non-const object, hence the cast.
    k->collect(const_cast<task*>(asset), c);
    eng::FieldCopier copier(c.fields);
    k->copy(copy.get(), copier);
    if (task_combat* combat = copy->get_task_combat()) combat->forget_run();
    if (task_racing* race = copy->get_task_racing()) race->forget_run();
    return copy;
}

void task_controller::update_tasks() {
    // Keeps a task that ends itself in its own update alive until both updates have returned. If
    // the active task moves itself to the held slot here, the next test finds it there and it gets
    // its held update in the same frame.
    task_call call(this);
    if (active_task) active_task->update_task();
    if (holded_task) holded_task->update_holded_task();
}

void task_controller::check_buildroadEV() {
    task_call call(this);
    if (active_task) active_task->build_road_task();
    if (holded_task) holded_task->hold_build_road_task();
}

task* task_controller::task_from_list(const std::string& name) const {
    for (task* t : tasks_list)
        if (t && t->name == name) return t;
    return nullptr;
}

std::unique_ptr<task> task_controller::clone_task(const std::string& name) const {
    task* asset = task_from_list(name);
    eng::Content* content = eng::Content::current();
    if (!asset || !content) return nullptr;
    std::unique_ptr<task> copy = content->copyOf(asset);
    if (!copy) return nullptr;  // an asset of no registered kind (the copy has logged it)
    // Spares are matched by name, so the copy must carry the very name it was looked up under.
    copy->name = name;
    return copy;
}

// The copy is made before the occupant is touched, so a name without an asset leaves the slot as
// it was; last_task has changed by then all the same.
void task_controller::start_in(std::unique_ptr<task>& slot, void (task::*start)(), const std::string& name, task* original) {
    last_task = name;
    std::unique_ptr<task> copy = take_spare(name);
    if (!copy) copy = clone_task(name);
    if (!copy) return;
    copy->original_task = original;
    // The tally belongs to the active slot, told apart by address; a start in the held slot leaves
    // the counting as it is.
    if (&slot == &active_task) log_tally(name);
    if (eng::Log::infoWanted()) eng::Log::info(std::string(&slot == &holded_task ? "held task started: " : "task started: ") + name);
    // Must span the start step, which may itself start or finish a task. Its end also sends the
    // old occupant to the spares when no outer call is under way.
    task_call call(this);
    let_go(std::move(slot));
    slot = std::move(copy);
    (slot.get()->*start)();
}

void task_controller::log_tally(const std::string& next_task) {
    if (!tally.empty() && eng::Log::infoWanted()) {
        // The conditional yields a temporary string, whose life the reference extends to the end
        // of the block.
        const std::string& of = tally.task_name.empty() ? std::string("no task") : tally.task_name;
        eng::Log::info("road items while " + of + " ran: " + tally.summary());
    }
    tally.reset(next_task);
}

// Guards against the same pointer twice, not the same name. Starts go by name, so where two assets
// share one, the earlier entry is the one copied.
void task_controller::add_to_catalogue(task* TSK) {
    if (std::find(tasks_list.begin(), tasks_list.end(), TSK) == tasks_list.end()) tasks_list.push_back(TSK);
}

void task_controller::start_task(const std::string& name, task* original) { start_in(active_task, &task::start_task, name, original); }

void task_controller::start_task(task* TSK) {
    if (!TSK) return;
    add_to_catalogue(TSK);
    start_task(TSK->name, nullptr);
}

void task_controller::start_holded_task(const std::string& name, task* original) {
    start_in(holded_task, &task::hold_start_task, name, original);
}

void task_controller::start_holded_task(task* TSK) {
    if (!TSK) return;
    add_to_catalogue(TSK);
    start_holded_task(TSK->name, nullptr);
}

void task_controller::hold_check_road_task() {
    task_call call(this);
    if (holded_task) holded_task->hold_check_road_task();
}

void task_controller::hold_active_task() {
    let_go(std::move(holded_task));
    holded_task = std::move(active_task);
    active_task.reset();
    // No guard is taken here, so the former held task is passed on by hand; inside a task step
    // this does nothing and the outermost guard does it later.
    drop_let_go();
}

void task_controller::finish_in(std::unique_ptr<task>& slot, void (task::*end)(), bool success) {
    if (!slot) return;
    task_call call(this);
    task* t = slot.get();
    // A success destroys the entry of tasks that this run was started from, before the end step
    // runs; after a failure the entry stays.
    if (success && t->original_task)
        std::erase_if(tasks, [&](const std::unique_ptr<task>& c) { return c.get() == t->original_task; });
    (t->*end)();
    // The end step may have filled the slot anew; only the finished task leaves it.
    if (slot.get() == t) let_go(std::move(slot));
}

void task_controller::finish_active_task(bool success) { finish_in(active_task, &task::end_task, success); }
void task_controller::finish_holded_task(bool success) { finish_in(holded_task, &task::hold_end_task, success); }

void task_controller::clear_slots() {
    log_tally("");
    let_go(std::move(active_task));
    let_go(std::move(holded_task));
    drop_let_go();
}

task* task_controller::add_task(const std::string& name) {
    std::unique_ptr<task> copy = clone_task(name);
    if (!copy) return nullptr;
    tasks.push_back(std::move(copy));
    // The pointer survives growth of the vector, which moves the owners and not the task. It ends
    // when a successful finish erases the entry.
    return tasks.back().get();
}

void task_controller::next_road_task() {
    if (road_task_list.empty()) return;
    if (cur_road_task_list < 0 || cur_road_task_list >= static_cast<int>(road_task_list.size())) cur_road_task_list = 0;
    task* next = road_task_list[static_cast<size_t>(cur_road_task_list)];
    start_task(next);
    ++cur_road_task_list;
    // With three entries the cursor goes 0, 1, 2; after the third start it reaches 3, and a new
    // list is drawn with the cursor back at 0. A null entry starts nothing but still uses up its
    // turn.
    if (cur_road_task_list >= static_cast<int>(road_task_list.size())) rebuild_road_task_list();
}

void task_controller::rebuild_road_task_list() {
    cur_road_task_list = 0;
    if (cur_road_task_scheme) road_task_list = cur_road_task_scheme->build_task_list();
    else road_task_list.clear();
}

void task_controller::sync_task_scheme() {
    cur_road_task_scheme = ts_standart;
    event_controller* EVENT = G::get(&G::EVENT);
    s_roadtrip* rt = EVENT && EVENT->current ? EVENT->get_cur_roadtrip() : nullptr;
    if (rt && rt->_task_scheme) cur_road_task_scheme = rt->_task_scheme;
    rebuild_road_task_list();
    // Must follow the choice of scheme, as the spares are made from the pools of
    // cur_road_task_scheme.
    prepare_spares(rt);
}

void task_controller::prepare_spares(const s_roadtrip* rt) {
    eng::Content* content = eng::Content::current();
    if (!content) return;
    auto prepare = [&](const task* asset) {
        // A task running in a slot is not among the spares, so its name gets one here too; when
        // the running copy is let go while that spare remains, drop_let_go destroys it.
        if (!asset || asset->name.empty() || spare_named(asset->name) != spare_.end()) return;
        if (std::unique_ptr<task> copy = content->copyOf(asset)) {
            copy->prepare_spare();
            spare_.push_back(std::move(copy));
        }
    };
    if (cur_road_task_scheme)
        for (const task_scheme::_task_pool& p : cur_road_task_scheme->tasks)
            for (const task* t : p.pool) prepare(t);
    if (rt)
        for (const s_roadtrip::_trip_parts& part : rt->parts) prepare(part.task_);
    const event_controller* EVENT = G::get(&G::EVENT);
    s_event* ev = EVENT ? EVENT->current : nullptr;
    if (!ev) return;
    // A race holds its race task, which starts its tribune task on each lap.
    if (const s_event_race* race = ev->is_race(); race && race->race_task) {
        prepare(race->race_task);
        if (task_racing* r = race->race_task->get_task_racing()) prepare(r->tribune_task);
    }
    // An arcade run meets its levels' bosses at task points.
    if (const arcade* A = G::get(&G::ARCADE); ev->arcade && A)
        for (const std::vector<arcade::_LV>* levels : {&A->LVLS, &A->LoopLVL})
            for (const arcade::_LV& lv : *levels)
                for (const task* boss : lv.bosses) prepare(boss);
}

void task_controller::keep_roadtrip_tasks(const s_roadtrip* rt) {
    kept_rt_ = rt;
    kept_list_ = road_task_list;
    kept_cursor_ = cur_road_task_list;
    // The event's next road trip starts here too, without a new scheme: its parts' tasks.
    prepare_spares(rt);
}

bool task_controller::replay_roadtrip_tasks(const s_roadtrip* rt) {
    // Null is refused by its own test, since kept_rt_ starts null and would match it. On false the
    // present list stays untouched.
    if (!rt || rt != kept_rt_) return false;
    // Copied rather than moved, so the same trip can be restarted again from the same list.
    road_task_list = kept_list_;
    cur_road_task_list = kept_cursor_;
    return true;
}

std::string task_controller::task_msg_addition(const std::string& ST) {
    return ST.empty() ? std::string() : " " + ST;
}

ENG_KIND(task_controller)
