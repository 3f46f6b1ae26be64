#pragma once
// One opponent of a map race: his rider and bike templates and his riding strengths.
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

class race_opponent : public eng::Asset {
public:
    eng::Ref<eng::GameObject> biker;
    eng::Ref<eng::GameObject> bike;
    float speed = 1;
    float handle = 1;
    float nitro = 1;

    template <class V> void fields(V& v) {
        v("biker", biker)("bike", bike)("speed", speed)("handle", handle)("nitro", nitro);
    }
};
