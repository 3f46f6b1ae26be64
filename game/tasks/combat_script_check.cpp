/*
 * Inspects combat scripts without running them and describes each finding in a line of text.
 * check_combat_scripts takes the scripts one by one and hands the lines to the diagnostics, as
 * errors or as warnings. Both per-script checks walk the records through each_record, which skips
 * those without an action asset, so their callbacks may dereference rec.CAS. What a kind needs is
 * asked through the virtual queries of combat_actions, so a new kind is judged by what it
 * overrides there.
 */
#include "game/tasks/combat_script_check.h"

#include <algorithm>
#include <set>

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "game/enemies/npc.h"
#include "game/tasks/combat_actions.h"
#include "game/tasks/task_combat.h"

namespace {

using record = task_combat::combat_action;

// Where a record stands, for the warning line.
std::string where(const task_combat& script, size_t phase, const char* pool, size_t index, const record& rec) {
    // Phases and records are numbered from 0, as in: combat "a": phase 0 "b" main record 2 (c).
    std::string line = "combat \"" + script.name + "\": phase " + std::to_string(phase) + " \"" +
                       script.combat_phases[phase].name + "\" " + pool + " record " + std::to_string(index);
    if (rec.CAS) line += " (" + rec.CAS->name + ")";
    return line;
}

// Calls f(phase, pool name, index, record) for every record with an action asset.
template <class F> void each_record(const task_combat& script, F&& f) {
    // Goes phase by phase, the main pool before the random one, and the findings come out in that
    // order.
    for (size_t p = 0; p < script.combat_phases.size(); ++p) {
        const auto& phase = script.combat_phases[p];
        for (size_t i = 0; i < phase.MAIN_POOL.size(); ++i)
            if (phase.MAIN_POOL[i].CAS) f(p, "main", i, phase.MAIN_POOL[i]);
        for (size_t i = 0; i < phase.RND_POOL.size(); ++i)
            if (phase.RND_POOL[i].CAS) f(p, "random", i, phase.RND_POOL[i]);
    }
}

// Whether the combatant on the entry's template carries out the attack `op`.
bool template_has_attack(const record& entry, std::string_view op) {
    // Judges by the template the entry names, so no combatant has to be created for the check.
    eng::GameObject* tpl = entry.GO1.get();
    const npc* kind = tpl ? tpl->getComponentInChildren<npc>(true) : nullptr;
    if (!kind) return true;  // nothing to judge by: no template, or one without a combatant
    const auto ops = kind->attack_operations();
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

}  // namespace

std::vector<std::string> check_combat_script(const task_combat& script) {
    std::vector<std::string> out;

    // The entry actions of the script and the names they give their records.
    std::vector<const record*> entries;
    // A full pass over all phases and both pools comes first, so a record may address a name that
    // only a later phase makes. The pointers refer into the script's own pools and hold because
    // the script is not changed during the call.
    each_record(script, [&](size_t, const char*, size_t, const record& rec) {
        if (rec.CAS->makes_record()) entries.push_back(&rec);
    });
    auto made = [&](const std::string& name) {
        return std::any_of(entries.begin(), entries.end(), [&](const record* e) { return e->STR1 == name; });
    };

    // Needs its own loop, since each_record calls nothing for an empty pool. Only the main pool is
    // looked at: a phase with random records alone is reported too.
    for (size_t p = 0; p < script.combat_phases.size(); ++p)
        if (script.combat_phases[p].MAIN_POOL.empty())
            out.push_back("combat \"" + script.name + "\": phase " + std::to_string(p) + " \"" +
                          script.combat_phases[p].name +
                          "\" has no records: the script rests there until a jump from outside");

    each_record(script, [&](size_t p, const char* pool, size_t i, const record& rec) {
        const combat_actions& kind = *rec.CAS;
        // Relies on each_record naming its pools "main" and "random"; combat_script_errors tests
        // the same first letter, so a renamed pool must keep the two apart.
        const bool in_random_pool = pool[0] == 'r';
        if (in_random_pool && kind.waits_for_road_parts())
            out.push_back(where(script, p, pool, i, rec) + ": waits for road parts, which a random pool's entry never gets");
        if (in_random_pool && kind.is_part_notice())
            out.push_back(where(script, p, pool, i, rec) + ": a part notice does not belong in a random pool");
        // A script without entry actions works on records another combat made (the held one
        // acts on the active one's): only a script that brings its own combatants is judged.
        if (!entries.empty() && kind.addresses_record(rec) && !rec.STR1.empty() && rec.STR1 != "hero" && !made(rec.STR1))
            out.push_back(where(script, p, pool, i, rec) + ": no entry action of this combat makes the record \"" +
                          rec.STR1 + "\"");
        if (const std::string_view slot = kind.missing_slot(rec); !slot.empty())
            out.push_back(where(script, p, pool, i, rec) + ": " + std::string(slot) +
                          " is empty, so the record does nothing but move on");
        // Every entry with the record's name is judged, so two entries sharing a name can give two
        // lines. template_has_attack answers true when there is no template, so e->GO1->name is
        // read only where GO1 is set.
        const std::string_view op = kind.npc_operation();
        if (!op.empty())
            for (const record* e : entries)
                if (e->STR1 == rec.STR1 && !template_has_attack(*e, op))
                    out.push_back(where(script, p, pool, i, rec) + ": the combatant \"" + rec.STR1 + "\" (" +
                                  e->GO1->name + ") has no " + std::string(op));
    });
    return out;
}

std::vector<std::string> combat_script_errors(const task_combat& script) {
    std::vector<std::string> out;
    // Only random-pool records are reported; a main-pool record may draw from the random pool.
    each_record(script, [&](size_t p, const char* pool, size_t i, const record& rec) {
        if (pool[0] == 'r' && rec.CAS->draws_from_pool())
            out.push_back(where(script, p, pool, i, rec) +
                          ": a random pool's entry draws from the random pool again, without end");
    });
    return out;
}

void check_combat_scripts(const eng::Content& content, eng::Diagnostics& diag) {
    for (const task_combat* script : content.assetsOf<task_combat>()) {
        // The lines belong to a temporary vector that lives until its loop ends, so they can be
        // moved out. A script with errors still gets its warnings afterwards.
        for (std::string& line : combat_script_errors(*script)) diag.error(std::move(line));
        for (std::string& line : check_combat_script(*script)) diag.warning(std::move(line));
    }
}
