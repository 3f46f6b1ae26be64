#pragma once
// Authored references for developers; no code reads them.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class place_cutscene;
class task;

class debug_obj : public eng::Behaviour {
public:
    place_cutscene* start_from_cutscene = nullptr;
    task* start_form_task = nullptr;

    template <class V> void fields(V& v) { v("start_from_cutscene", start_from_cutscene)("start_form_task", start_form_task); }
};
