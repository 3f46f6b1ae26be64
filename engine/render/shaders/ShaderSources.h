#pragma once
// The GLSL of the built-in shaders and of the renderer's own passes.
#include <vector>

#include "engine/render/Shader.h"

namespace eng::shaders {

// Declarations both stages of every material shader get in front of their source.
extern const char* const kCommonHeader;
// Declarations and helpers only the fragment stage gets (lighting, shadows, fog).
extern const char* const kFragmentLibrary;
// The standard vertex stage of material shaders.
extern const char* const kStandardVertex;
// A vertex stage that covers the viewport with one triangle at the far plane and hands the
// fragment stage the world point seen through each pixel (the sky behind everything).
extern const char* const kFullscreenSkyVertex;

// The renderer's own passes (complete programs).
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
// The sky, drawn small, stretched over the viewport at the far plane (covered pixels keep what
// is in front of them).
extern const char* const kFarFullscreenVertex;
extern const char* const kStretchFragment;
extern const char* const kErrorFragment;

std::vector<ShaderInfo> builtinShaders();

}  // namespace eng::shaders
