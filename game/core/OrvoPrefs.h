#pragma once
// The key-value save store; for now its settings and its start call (the records come later).
#include "engine/core/Behaviour.h"

class OrvoPrefs : public eng::Behaviour {
public:
    bool autostart = false;
    bool immediatelySave = false;
    bool SaveDataRequest = false;
    // Applies the save-file settings and loads the saved records.
    void ManualStart() {}

    template <class V> void fields(V& v) { v("autostart", autostart)("immediatelySave", immediatelySave)("SaveDataRequest", SaveDataRequest); }
};
