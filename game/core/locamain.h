#pragma once
// The master asset of the text tables; for now the language names (one column per language).
#include <string>
#include <vector>

#include "engine/core/Asset.h"

class locamain : public eng::Asset {
public:
    std::vector<std::string> Languages;

    template <class V> void fields(V& v) { v("Languages", Languages); }
};
