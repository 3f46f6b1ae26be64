#pragma once
// A linked GL program and what the renderer needs to feed it: the locations of the engine's
// uniforms ("u_" names) and the list of property uniforms looked up by name per material.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct ShaderInfo;

class GlProgram {
public:
    struct Property {
        std::string name;         // the uniform's name; for "X_ST" the texture name X
        unsigned type = 0;        // GL_FLOAT, GL_FLOAT_VEC2/3/4, GL_SAMPLER_2D
        int location = -1;
        int textureUnit = -1;     // samplers
        bool scaleOffset = false; // "X_ST": the texture's scale (xy) and offset (zw)
    };
    // Engine uniforms; -1 when the program does not use one.
    struct Engine {
        int model = -1, normalMatrix = -1, viewProj = -1, invViewProj = -1, cameraPos = -1, cameraForward = -1;
        int shadowMatrix = -1, shadowBias = -1, shadowNormalOffset = -1, shadowStrength = -1;
        int shadowDistance = -1, shadowMap = -1, lightDir = -1, lightColor = -1, time = -1, backdrop = -1;
        int ambientSky = -1, ambientEquator = -1, ambientGround = -1;
        int fogOn = -1, fogColor = -1, fogStart = -1, fogEnd = -1;
    };

    static constexpr int kShadowUnit = 7;
    // Per-instance placement: the model matrix (4 vec4 columns) and the normal matrix (3 vec3).
    static constexpr unsigned kInstanceModelAttribute = 4;
    static constexpr unsigned kInstanceNormalAttribute = 8;

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with a message naming the shader, the stage
    // and the driver's own words.
    bool build(const std::string& name, const std::string& vertex, const std::string& fragment, std::string& error);

    unsigned id() const { return id_; }
    bool valid() const { return id_ != 0; }
    int uniform(const char* name) const;
    const Engine& engine() const { return engine_; }
    const std::vector<Property>& properties() const { return props_; }

    const ShaderInfo* info = nullptr;
    std::uint64_t passStamp = 0;  // the camera pass whose uniforms it holds

private:
    unsigned id_ = 0;
    std::uint64_t generation_ = 0;
    Engine engine_;
    std::vector<Property> props_;
};

}  // namespace eng
