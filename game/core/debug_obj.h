#pragma once
// Authored references for developers; no code reads them (the cut-scene one comes with the cut-scenes).
#include "engine/core/Behaviour.h"

class task;

class debug_obj : public eng::Behaviour {
public:
    task* start_form_task = nullptr;

    template <class V> void fields(V& v) { v("start_form_task", start_form_task); }
};
