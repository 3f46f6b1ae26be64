#pragma once
// A statistic kind (gold, heroism, ...): its asset name is the name of the statistic.
#include "engine/core/Asset.h"

class item_type : public eng::Asset {
public:
};
