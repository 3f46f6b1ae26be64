#pragma once
// Text standing in the world (3D): laid out like interface text, drawn facing along the object's
// forward axis. One text unit is `characterSize` world units per font pixel.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

namespace eng {

class TextMesh : public Behaviour {
public:
    std::string text;
    float fontSize = 32;
    float characterSize = 0.02f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::white();
    bool richText = true;
    template <class V> void fields(V& v) {
        v("text", text)("font_size", fontSize)("character_size", characterSize)("anchor", anchor)("color", color)("rich_text", richText);
    }

    struct WorldQuad {
        Vec3 corners[4];  // lower-left, upper-left, upper-right, lower-right, world space
        Vec2 uvs[4];
        Color color;
        int page = -1;
    };
    // The glyphs in world space, for the renderer.
    const std::vector<WorldQuad>& worldQuads();

private:
    std::vector<WorldQuad> quads_;
    TextLayout layout_;
};

}  // namespace eng
