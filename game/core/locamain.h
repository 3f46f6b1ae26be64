#pragma once
// The text tables: the master asset names the languages and lists the parts; each part holds
// lines of an identifier followed by one text per language (its first and last line are not
// text lines).
#include <string>
#include <vector>

#include "engine/core/Asset.h"

class locapart;

class locamain : public eng::Asset {
public:
    // One line of a part: the identifier, then one text per language.
    struct _locline {
        std::vector<std::string> strs;
        template <class V> void fields(V& v) { v("strs", strs); }
    };
    std::vector<locapart*> LOCAPARTS;
    std::vector<std::string> Languages;
    std::vector<std::string> HideLanguages;    // authoring data
    std::vector<std::string> EditorShowParts;  // authoring data
    bool debug = false;
    bool auto_check_IDs = true;
    std::string search_str;

    template <class V> void fields(V& v) {
        v("LOCAPARTS", LOCAPARTS)("Languages", Languages)("HideLanguages", HideLanguages)
         ("EditorShowParts", EditorShowParts)("debug", debug)("auto_check_IDs", auto_check_IDs)("search_str", search_str);
    }
};

class locapart : public eng::Asset {
public:
    locamain* LOCAMAIN = nullptr;
    std::vector<locamain::_locline> loclines;
    template <class V> void fields(V& v) { v("LOCAMAIN", LOCAMAIN)("loclines", loclines); }
};
