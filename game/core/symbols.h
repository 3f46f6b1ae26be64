#pragma once
// The icon-glyph table; empty for now.
#include "engine/core/Asset.h"

class symbols : public eng::Asset {
public:
};
