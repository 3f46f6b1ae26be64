#pragma once
// Custom events for the engine's own analytics (through eng::Analytics): the first rider chosen and
// the language, each named after the application version and `version_details`.
#include <string>

#include "engine/core/Behaviour.h"

class analytics : public eng::Behaviour {
public:
    int log_language = 1;         // the localisation column whose texts are sent (1 Russian, 2 English)
    std::string version_details;  // follows the application version in every event name

    template <class V> void fields(V& v) { v("log_language", log_language)("version_details", version_details); }
    template <class M> static void methods(M& m) {
        m("report_first_biker", &analytics::report_first_biker)("report_lang", &analytics::report_lang);
    }

    // "<version><details>_first_biker" with "first_biker:" = the chosen rider's name in column
    // log_language.
    void report_first_biker();
    // "<version><details>_language" with "language" = "lang_short" in the selected language.
    void report_lang();
    // n as decimal text padded to three digits with zeros ("007", "042"); from 100 on as it is.
    static std::string COUNT00(int n);

private:
    std::string event_name(const char* suffix) const;
};
