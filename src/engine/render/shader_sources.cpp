#include "engine/render/shader_sources.hpp"

namespace engine::shader_sources {

// Per camera; mirrors FrameUniforms (gl_frame_uniforms.hpp), std140, all vec4/mat4.
#define CF_FRAME_BLOCK                                                                   \
    "layout(std140) uniform Frame {\n"                                                   \
    "  mat4 uView; mat4 uProj; mat4 uViewProj; mat4 uShadowMatrix; mat4 uSkyInverse;\n" \
    "  vec4 uCameraPos; vec4 uSunDir; vec4 uSunColor;\n"                                 \
    "  vec4 uAmbientSky; vec4 uAmbientGround;\n"                                         \
    "  vec4 uFogColor; vec4 uFogParams;\n"                                               \
    "  vec4 uSkyTop; vec4 uSkyHorizon; vec4 uSkyGround; vec4 uCloudColor;\n"             \
    "  vec4 uCloudParams; vec4 uShadowParams;\n"                                         \
    "  vec4 uPointPos[8]; vec4 uPointColor[8];\n"                                        \
    "};\n"

// Lighting and fog are per vertex (the art is low-poly with face normals):
// llvmpipe pays dearly for every instruction per pixel, so the fragment only
// adds the texture, the shadow lookup and the fog mix. (Point lights on very
// large triangles are therefore coarse: give such surfaces cells.)
//   vLit.rgb  colour under ambient, point lights and the sun's unshadowed share
//   vLit.a    view depth for the fog (very negative: no fog)
//   vSun.rgb  colour under the shadowable share of the sun (with shadows only)
//   vSun.a    alpha; without shadows vAlpha, one varying fewer per pixel
const char* const kSceneVertex = CF_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec4 uTexST;
uniform float uVertexColors;
uniform float uFog;
uniform ivec4 uLights;
uniform int uLightCount;
out vec4 vLit;
// Without shadows the sun is all in vLit: only the alpha is left to pass.
#if SHADOWS
out vec4 vSun;
out vec3 vShadowPos;
#else
out float vAlpha;
#endif
#if TEXTURED
out vec2 vUV;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 base = uColor * mix(vec4(1.0), aColor, uVertexColors);
#if TEXTURED
    vUV = aUV * uTexST.xy + uTexST.zw;
#endif
#if LIT
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = mix(uAmbientGround.rgb, uAmbientSky.rgb, n.y * 0.5 + 0.5);
    for (int i = 0; i < uLightCount; ++i) {
        int k = uLights[i];
        vec3 d = uPointPos[k].xyz - world.xyz;
        float dist = length(d);
        float att = clamp(1.0 - dist / uPointPos[k].w, 0.0, 1.0);
        light += uPointColor[k].rgb * (att * att * max(dot(n, d / max(dist, 1e-4)), 0.0));
    }
    vec3 sun = uSunColor.rgb * max(dot(n, uSunDir.xyz), 0.0);
#if SHADOWS
    vShadowPos = (uShadowMatrix * vec4(world.xyz + n * uShadowParams.y, 1.0)).xyz;
    float strength = uSunColor.w;
#else
    float strength = 0.0;
#endif
    vLit.rgb = base.rgb * (light + sun * (1.0 - strength)) + uEmission.rgb;
#if SHADOWS
    vSun = vec4(base.rgb * sun * strength, base.a);
#endif
#else
    vLit.rgb = base.rgb + uEmission.rgb;
#endif
#if !SHADOWS
    vAlpha = base.a;
#endif
    // Fog by view depth: linear across a triangle, so exact however large it is.
    vec4 eye = uView * world;
    vLit.a = uFog > 0.5 ? -eye.z : -1e6;
    gl_Position = uProj * eye;
}
)";

const char* const kSceneFragment = CF_FRAME_BLOCK R"(
in vec4 vLit;
#if SHADOWS
in vec4 vSun;
#define ALPHA vSun.a
#else
in float vAlpha;
#define ALPHA vAlpha
#endif
#if TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
#if CUTOUT
uniform float uAlphaClip;
#endif
#if SHADOWS
in vec3 vShadowPos;
// Depth compare in hardware. Outside the map the edge texels are kept clear
// and the reference depth is clamped to 1, so there it reads as lit.
uniform sampler2DShadow uShadowMap;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 t = texture(uTexture, vUV);
#else
    vec4 t = vec4(1.0);
#endif
#if CUTOUT
    if (ALPHA * t.a < uAlphaClip) discard;
#endif
#if SHADOWS == 3
    // Softest: nine bilinear compares on a grid 1.5 texels apart, a penumbra of about five texels.
    float d = uShadowParams.z * 1.5;
    float lit = 0.0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) lit += textureLod(uShadowMap, vShadowPos + vec3(float(i) * d, float(j) * d, 0.0), 0.0);
    vec3 c = t.rgb * (vLit.rgb + vSun.rgb * (lit / 9.0));
#elif SHADOWS == 2
    // Soft: four bilinear compares a texel apart, a penumbra of about three texels.
    float d = uShadowParams.z;
    float lit = 0.25 * (textureLod(uShadowMap, vShadowPos + vec3(-d, -d, 0.0), 0.0) +
                        textureLod(uShadowMap, vShadowPos + vec3(d, -d, 0.0), 0.0) +
                        textureLod(uShadowMap, vShadowPos + vec3(-d, d, 0.0), 0.0) +
                        textureLod(uShadowMap, vShadowPos + vec3(d, d, 0.0), 0.0));
    vec3 c = t.rgb * (vLit.rgb + vSun.rgb * lit);
#elif SHADOWS
    vec3 c = t.rgb * (vLit.rgb + vSun.rgb * textureLod(uShadowMap, vShadowPos, 0.0));
#else
    vec3 c = t.rgb * vLit.rgb;
#endif
    float fog = clamp(vLit.a * uFogParams.x + uFogParams.y, 0.0, 1.0);
    fragColor = vec4(mix(c, uFogColor.rgb, fog), ALPHA * t.a);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// Shadows cast onto the ground (y = uGround): each caster flattened along the
// sun's rays and drawn over the finished picture, multiplying what it covers
// by the ground's shaded-to-lit ratio. The stencil lets each pixel darken once
// and the depth test keeps the shadow off whatever stands above the ground.
// A flat colour per vertex (the ratio with the fog faded in): no texture read.
const char* const kGroundShadowVertex = CF_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform vec2 uGround;  // the ground's height, how far above it the shadow lies
out vec3 vShade;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // What lies below the ground stays where it is.
    float h = max(world.y - uGround.x, 0.0);
    vec3 p = vec3(world.x - uSunDir.x * h / uSunDir.y, uGround.x + uGround.y, world.z - uSunDir.z * h / uSunDir.y);
    vec4 eye = uView * vec4(p, 1.0);
    // The ground faces up: the light of the scene shader's lit pass for n = (0, 1, 0).
    vec3 sun = uSunColor.rgb * max(uSunDir.y, 0.0);
    vec3 shade = (uAmbientSky.rgb + sun * (1.0 - uSunColor.w)) / max(uAmbientSky.rgb + sun, vec3(1e-3));
    float fog = clamp(-eye.z * uFogParams.x + uFogParams.y, 0.0, 1.0);
    vShade = mix(shade, vec3(1.0), fog);
    gl_Position = uProj * eye;
}
)";

const char* const kGroundShadowFragment = R"(
in vec3 vShade;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vShade, 1.0); }
)";

// A dome around the camera drawn after opaque geometry, so only uncovered
// pixels pay. The gradient and the sun's glow are per vertex; per pixel only
// the cloud sheet is read (its alpha is the cloud amount, made on the CPU).
const char* const kSkyVertex = CF_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
uniform float uRadius;
out vec3 vSky;
out vec3 vCloudUV;
void main() {
    vec3 d = normalize(aPosition);
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(uSkyHorizon.rgb, uSkyTop.rgb, sqrt(y))
                      : mix(uSkyHorizon.rgb, uSkyGround.rgb, clamp(-y * 8.0, 0.0, 1.0));
    if (uSunDir.w > 0.5 && uCloudParams.w > 0.5) c += uSunColor.rgb * (0.18 * pow(max(dot(d, uSunDir.xyz), 0.0), 8.0));
    vSky = c;
    // The cloud sheet: a flat layer above, seen along d, drifting; faded at the horizon.
    float h = max(y, 0.0) + 0.15;
    vCloudUV.xy = d.xz / h * (0.12 / max(uCloudParams.y, 0.01)) + vec2(uFogParams.w * uCloudParams.z, 0.0);
    vCloudUV.z = smoothstep(0.0, 0.25, y) * 0.92;
    vec4 p = uViewProj * vec4(uCameraPos.xyz + aPosition * uRadius, 1.0);
    gl_Position = p.xyww;  // on the far plane
}
)";

const char* const kSkyFragment = CF_FRAME_BLOCK R"(
in vec3 vSky;
in vec3 vCloudUV;
uniform sampler2D uClouds;
layout(location = 0) out vec4 fragColor;
void main() {
#if CLOUDS
    float k = texture(uClouds, vCloudUV.xy).a * vCloudUV.z;
    fragColor = vec4(mix(vSky, uCloudColor.rgb, k), 1.0);
#else
    fragColor = vec4(vSky, 1.0);
#endif
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

#undef CF_FRAME_BLOCK

}  // namespace engine::shader_sources
