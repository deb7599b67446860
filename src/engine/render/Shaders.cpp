/*
 * Holds the GLSL bodies and turns them into linked programs. A body goes through Source, which
 * puts the version line and the defines in front of it; BuildProgram does this for both stages and
 * hands the two texts to the shared ProgramCache, while LinkProgram compiles and links such
 * finished texts. A failure in LinkProgram comes back as program 0 with the driver's log in the
 * caller's string. Attribute locations and uniform names are fixed in the GLSL, so the code that
 * feeds them has to match.
 */
#include "engine/render/Shaders.h"

#include "engine/core/Log.h"
#include "engine/render/ProgramCache.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine::shaders {

// Per-vertex position, normal, colour; per-instance world matrix, base colour
// and emissive colour.
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iEmissive;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec3 vEmissive;
#ifdef SHADOW_MAP
uniform mat4 uLightViewProjection;
out vec4 vLightSpace;
#endif
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 p = world * vec4(aPosition, 1.0);
    vWorld = p.xyz;
    vNormal = mat3(world) * aNormal;
    vColour = aColour * iColour;
    vEmissive = iEmissive.rgb;
#ifdef SHADOW_MAP
    vLightSpace = uLightViewProjection * p;
#endif
    gl_Position = uViewProjection * p;
}
)";

// Lit (LIT defined): hemisphere ambient + one sun (with a shadow map when
// SHADOW_MAP is defined) + up to eight point or spot lights and a soft sun
// highlight. Unlit: the vertex and base colour as they are. Both add the
// emissive glow and fog.
const char* const MESH_FRAGMENT = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec3 vEmissive;
uniform vec3 uCameraPosition;
uniform int uAdditive;
uniform int uFogMode;
uniform vec3 uFogColour;
uniform vec3 uFogParams;
#ifdef LIT
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPositionRange[8];
uniform vec4 uLightColour[8];
uniform vec4 uLightDirectionCone[8];
#endif
#ifdef SHADOW_MAP
in vec4 vLightSpace;
uniform highp sampler2DShadow uShadowMap;
#endif
layout(location = 0) out vec4 oColour;

float FogVisibility(float d) {
    if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * d);
    if (uFogMode == 3) { float k = uFogParams.z * d; return exp(-k * k); }
    return 1.0;
}

#ifdef LIT
float SunShadow(vec3 n) {
#ifndef SHADOW_MAP
    return 1.0;
#else
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.002 * (1.0 - clamp(dot(n, -uSunDirection), 0.0, 1.0));
    float s = 0.0;
    s += textureOffset(uShadowMap, vec3(p.xy, p.z - bias), ivec2(-1, -1));
    s += textureOffset(uShadowMap, vec3(p.xy, p.z - bias), ivec2( 1, -1));
    s += textureOffset(uShadowMap, vec3(p.xy, p.z - bias), ivec2(-1,  1));
    s += textureOffset(uShadowMap, vec3(p.xy, p.z - bias), ivec2( 1,  1));
    return mix(0.35, 1.0, s * 0.25);
#endif
}

vec3 Lit(vec3 albedo, float distanceToEye) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uSunDirection;
    float shadow = SunShadow(n);
    float diffuse = max(dot(n, toSun), 0.0) * shadow;
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uSunColour * diffuse;
    vec3 toEye = (uCameraPosition - vWorld) / max(distanceToEye, 1e-4);
    float highlight = pow(max(dot(n, normalize(toSun + toEye)), 0.0), 24.0) * 0.18 * shadow;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPositionRange[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - d / uLightPositionRange[i].w, 0.0, 1.0);
        float cone = 1.0;
        if (uLightDirectionCone[i].w > -1.5) {
            float c = dot(-l, uLightDirectionCone[i].xyz);
            cone = smoothstep(uLightDirectionCone[i].w, mix(uLightDirectionCone[i].w, 1.0, 0.35), c);
        }
        light += uLightColour[i].rgb * (max(dot(n, l), 0.0) * 0.8 + 0.2) * fade * fade * cone;
    }
    return albedo * light + uSunColour * highlight;
}
#endif

void main() {
    vec4 albedo = vColour;
    float distanceToEye = length(vWorld - uCameraPosition);
#ifdef LIT
    vec3 colour = Lit(albedo.rgb, distanceToEye);
#else
    vec3 colour = albedo.rgb;
#endif
    float visibility = FogVisibility(distanceToEye);
    if (uAdditive != 0) {
        // Glows fade out in fog rather than turning fog-coloured.
        oColour = vec4((colour + vEmissive) * visibility, albedo.a);
        return;
    }
    colour = mix(uFogColour, colour, visibility) + vEmissive * mix(0.45, 1.0, visibility);
    oColour = vec4(colour, albedo.a);
}
)";

const char* const LIT_DEFINE = "#define LIT\n";
// SHADOW_MAP comes with LIT because the shadow lookup sits in SunShadow, which only Lit calls.
// Each define ends in a newline, since a preprocessor directive runs to the end of its line and
// more text is joined on after it.
const char* const LIT_SHADOW_MAP_DEFINES = "#define LIT\n#define SHADOW_MAP\n";

// The instance matrix columns keep locations 3 to 6, as in MESH_VERTEX, so one instance layout can
// serve both. uLightViewProjection has to be the same matrix in both too, since SunShadow compares
// depths projected by it with those in the shadow map.
const char* const DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iWorld0, iWorld1, iWorld2, iWorld3) * vec4(aPosition, 1.0);
}
)";

const char* const DEPTH_FRAGMENT = R"(
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(1.0); }
)";

// Corners arrive already placed in world space, so no model matrix is applied. aCorner is
// interpolated across the sprite, and BILLBOARD_FRAGMENT takes its length as the distance from the
// centre: full alpha up to 0.35, half at 0.675, none from 1.0 on.
const char* const BILLBOARD_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec4 vColour;
out vec2 vCorner;
out vec3 vWorld;
void main() {
    vColour = aColour;
    vCorner = aCorner;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Soft round sprites; additive ones fade to nothing in fog, blended ones to the fog colour.
const char* const BILLBOARD_FRAGMENT = R"(
in vec4 vColour;
in vec2 vCorner;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColour;
uniform vec3 uFogParams;
uniform int uAdditive;
layout(location = 0) out vec4 oColour;
float FogVisibility(float d) {
    if (uFogMode == 1) return clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * d);
    if (uFogMode == 3) { float k = uFogParams.z * d; return exp(-k * k); }
    return 1.0;
}
void main() {
    float r = length(vCorner);
    float a = vColour.a * (1.0 - smoothstep(0.35, 1.0, r));
    float visibility = FogVisibility(length(vWorld - uCameraPosition));
    if (uAdditive != 0) {
        oColour = vec4(vColour.rgb * a * visibility, 1.0);
    } else {
        oColour = vec4(mix(uFogColour, vColour.rgb, visibility), a);
    }
}
)";

namespace {

// Needs a current context, since epoxy asks the driver which API it runs. GLSL allows only blanks
// and comments before #version, so this text has to lead. The ES branch also sets default
// precisions, because ES fragment shaders have none for float and would not compile without one.
std::string Header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// Returns a shader the caller must delete, or 0 with nothing left to delete. `error` may be null
// and is written only on failure, so older text in it survives a success.
GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero and is 0 when there is no log; the extra
        // byte keeps data() a terminated string even then.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        if (error) *error = Str(stage == GL_VERTEX_SHADER ? "vertex" : "fragment", " shader: ", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string Source(const char* body, const char* defines) { return Header() + defines + body; }

// Both stages get the same defines, which keeps their interfaces in step: with SHADOW_MAP the
// vertex body writes vLightSpace and the fragment body reads it. Given to the fragment stage
// alone, the define would leave that input without a source and the link would fail.
unsigned int BuildProgram(const char* vertexBody, const char* fragmentBody, std::string* error, const char* defines) {
    return ProgramCache::Shared().Build(Source(vertexBody, defines), Source(fragmentBody, defines), error);
}

// The returned program belongs to the caller. Both sources must be complete, version line
// included, as Source makes them.
unsigned int LinkProgram(const std::string& vertexSource, const std::string& fragmentSource, bool retrievable,
                         std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // No program holds the vertex shader yet, so this path has to release it by hand.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
#ifndef __EMSCRIPTEN__
    // The hint acts at the next link, so it must be set before glLinkProgram. The call is core
    // from GL 4.1 and GLES 3.0 on; a 3.3 context has it only through the driver's program binary
    // extension.
    if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
    (void)retrievable;  // WebGL 2 keeps no binaries
#endif
    glLinkProgram(program);
    // Deleting an attached shader just marks it, and GL frees it when the program goes. Doing it
    // before the status check therefore covers both a good and a failed link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        if (error) *error = Str("shader link: ", log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::shaders
