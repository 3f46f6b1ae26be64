/*
 * Cuts a qualified class name to its last part, "eng::Transform" to "Transform", and registers two
 * engine classes as kinds.
 */
#include "engine/content/Registration.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

std::string kindNameFromQualified(const char* qualified) {
    std::string s = qualified;
    size_t p = s.rfind("::");
    return p == std::string::npos ? s : s.substr(p + 2);
}

}  // namespace eng

ENG_KIND(eng::Transform)
ENG_KIND(eng::GameObject)
