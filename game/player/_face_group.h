#pragma once
// A rider's faces: meshes addressed by their names ("face_standart", "face_standart_blink",
// "face_out", "face_smile" and the faces cut-scenes ask for).
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/mesh/MeshDesc.h"

class _face_group : public eng::Asset {
public:
    std::vector<eng::MeshDesc> meshs;

    template <class V> void fields(V& v) { v("meshs", meshs); }

    // The first mesh of that name, null when none bears it. Built on first use, shared between
    // equal descriptions.
    const eng::MeshPtr& find(const std::string& name);
    // Builds every mesh now, so that showing a face later builds nothing.
    void build_all();

private:
    const eng::MeshPtr& built(size_t i);
    std::vector<eng::MeshPtr> built_;
};
