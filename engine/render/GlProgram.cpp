/*
 * Builds a GL program from two source strings and records what is needed to feed it. build()
 * compiles both stages, fixes the attribute slots, links, looks up the engine's uniforms and then
 * lists plain floats, vectors and 2D samplers as material properties. A failed build deletes the
 * GL objects it made and leaves id_ alone. The context generation noted on success tells the
 * destructor whether the program is still its to delete. A GL context must be current during
 * build().
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include "engine/platform/GraphicsContext.h"

namespace eng {

namespace {

std::string infoLog(GLuint obj, bool program) {
    GLint len = 0;
    if (program) glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
    else glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    // GL's length counts the closing zero, so 1 or less means there is no message; the buffer
    // still gets one character to write to.
    std::string log(len > 1 ? static_cast<size_t>(len) : 1, '\0');
    if (program) glGetProgramInfoLog(obj, len, nullptr, log.data());
    else glGetShaderInfoLog(obj, len, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log.empty() ? "(the driver gave no message)" : log;
}

// Returns 0 and fills error on failure. On success the caller owns the shader and must delete it.
GLuint compile(GLenum stage, const std::string& src, const std::string& name, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = "shader \"" + name + "\": the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " stage does not compile: " + infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    // After a context change the same number may name another object, so the program is deleted
    // only while its own context lives.
    if (id_ && GraphicsContext::owns(generation_)) glDeleteProgram(id_);
}

// GL also answers -1 for a uniform the program lacks, and glUniform calls ignore location -1.
int GlProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

bool GlProgram::build(const std::string& name, const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, name, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Bindings take effect at the next link, so they must come before glLinkProgram. Slots 0 to 3
    // match bindGpuVertexLayout(). A matrix takes one slot per column: a_model fills 4 to 7 and
    // a_normalMatrix 8 to 10.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_normal");
    glBindAttribLocation(p, 2, "a_color");
    glBindAttribLocation(p, 3, "a_uv");
    glBindAttribLocation(p, kInstanceModelAttribute, "a_model");
    glBindAttribLocation(p, kInstanceNormalAttribute, "a_normalMatrix");
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go away with the program, so both
    // outcomes of the link are covered.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader \"" + name + "\": the program does not link: " + infoLog(p, true);
        glDeleteProgram(p);
        return false;
    }
    // uniform() reads id_, so it must be set before the lookups below, or they would give -1.
    id_ = p;
    generation_ = GraphicsContext::generation();

    Engine& e = engine_;
    e.model = uniform("u_model");
    e.normalMatrix = uniform("u_normalMatrix");
    e.viewProj = uniform("u_viewProj");
    e.invViewProj = uniform("u_invViewProj");
    e.cameraPos = uniform("u_cameraPos");
    e.cameraForward = uniform("u_cameraForward");
    e.shadowMatrix = uniform("u_shadowMatrix");
    e.shadowBias = uniform("u_shadowBias");
    e.shadowNormalOffset = uniform("u_shadowNormalOffset");
    e.shadowStrength = uniform("u_shadowStrength");
    e.shadowDistance = uniform("u_shadowDistance");
    e.shadowMap = uniform("u_shadowMap");
    e.lightDir = uniform("u_lightDir");
    e.lightColor = uniform("u_lightColor");
    e.time = uniform("u_time");
    e.backdrop = uniform("u_backdrop");
    e.ambientSky = uniform("u_ambientSky");
    e.ambientEquator = uniform("u_ambientEquator");
    e.ambientGround = uniform("u_ambientGround");
    e.fogOn = uniform("u_fogOn");
    e.fogColor = uniform("u_fogColor");
    e.fogStart = uniform("u_fogStart");
    e.fogEnd = uniform("u_fogEnd");

    // glUniform1i writes to the program in use. The value stays with the program, so sampler units
    // are set just once, here.
    glUseProgram(p);
    if (e.shadowMap >= 0) glUniform1i(e.shadowMap, kShadowUnit);
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char buf[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof buf, &len, &size, &type, buf);
        std::string n(buf, static_cast<size_t>(len));
        // Names with these prefixes are not material properties. Arrays are skipped too; GL
        // reports them as "name[0]".
        if (n.rfind("u_", 0) == 0 || n.rfind("gl_", 0) == 0 || n.find('[') != std::string::npos) continue;
        Property prop;
        prop.type = type;
        prop.location = glGetUniformLocation(p, n.c_str());
        if (type == GL_SAMPLER_2D) {
            // Unit 7 is kept for the shadow map: the first seven textures get units 0 to 6 and the
            // eighth gets 8.
            if (nextUnit == kShadowUnit) ++nextUnit;
            prop.textureUnit = nextUnit++;
            glUniform1i(prop.location, prop.textureUnit);
        } else if (type != GL_FLOAT && type != GL_FLOAT_VEC2 && type != GL_FLOAT_VEC3 && type != GL_FLOAT_VEC4) {
            continue;  // other kinds of uniform are not material properties
        }
        // The suffix is cut only after the location was looked up under the full name. The entry
        // then has the same name as its texture, and scaleOffset tells the two apart.
        if (type == GL_FLOAT_VEC4 && n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) {
            prop.scaleOffset = true;
            n.resize(n.size() - 3);
        }
        prop.name = std::move(n);
        props_.push_back(std::move(prop));
    }
    // No program stays in use, so callers must bind this one before setting values.
    glUseProgram(0);
    return true;
}

}  // namespace eng
