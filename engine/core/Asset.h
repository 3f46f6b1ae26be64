#pragma once
// Data assets: shared records loaded from content by kind and unique name. Fields that point at
// an asset hold a plain pointer; assets live as long as the content that loaded them.
#include <string>

#include "engine/core/Object.h"

namespace eng {

class Asset : public Reflectable {
public:
    std::string name;
};

}  // namespace eng
