#pragma once
// GLSL ES 3.0 sources of the renderer's programs. Private to render.

namespace engine::shaders {

/// Meshes: the body of the vertex program, after the same lines as the fragment program's. Lighting
/// is worked out here, once a corner: the models are flat-shaded, so a face's corners share its
/// normal and light it alike, and the software renderer then spends nothing on it per pixel. Both
/// sides are lit, for materials seen from behind.
inline constexpr const char* WorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
// One value for a whole draw, or one per instance when copies of a mesh are drawn at once.
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uTextureST;
uniform vec3 uLightDirection;  // where the key light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];
out vec3 vWorld;
out vec3 vFront;  // the corner's colour times the light on its front
out vec3 vBack;   // and on its back
out float vAlpha;
out vec2 vUV;
vec3 LightOn(vec3 n, vec3 world) {
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    light += uLightColor * max(dot(n, -uLightDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - world;
        float dist = length(toLight);
        float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
        light += uPointColor[i] * fall * fall * max(dot(n, toLight / max(dist, 1e-4)), 0.0);
    }
    return light;
}
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The cofactors are the inverse transpose times the determinant: the same direction once
    // normalised, without an inverse per vertex.
    mat3 m = mat3(aModel);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactors[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = cofactors * aNormal * handedness;
    float length2 = dot(n, n);
    n = length2 > 0.0 ? n * inversesqrt(length2) : vec3(0.0, 1.0, 0.0);
#ifdef LIT
    vFront = aColor.rgb * LightOn(n, vWorld);
    vBack = aColor.rgb * LightOn(-n, vWorld);
#else
    vFront = vBack = aColor.rgb;
#endif
    vAlpha = aColor.a;
    vUV = aUV * uTextureST.xy + uTextureST.zw;
    gl_Position = uViewProj * world;
}
)";

/// The body of the mesh fragment programs, after a `#version` line and the defines of one
/// variant: LIT (with FOG, and PLAIN for no picture), UNLIT, GRADIENT or GLOW. Each kind gets
/// its own program, so a pixel runs only its own shading: the software renderer works out both
/// sides of every branch.
inline constexpr const char* WorldFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vFront;
in vec3 vBack;
in float vAlpha;
in vec2 vUV;
uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec2 uFog;             // start, end
uniform vec3 uFogColor;
uniform vec2 uViewportY;         // bottom and height in pixels, for gradients
out vec4 fragColor;
void main() {
#ifdef GLOW
    fragColor = vec4(uEmission, 1.0);
#else
    vec4 tint = uColor;
#ifdef GRADIENT
    float t = clamp((gl_FragCoord.y - uViewportY.x) / uViewportY.y, 0.0, 1.0);
    tint = mix(uColor, uColor2, t);
#endif
#ifndef PLAIN
    tint *= texture(uTexture, vUV);  // a plain material's white texel would change nothing
#endif
#ifdef LIT
    vec3 color = (gl_FrontFacing ? vFront : vBack) * tint.rgb;
#ifdef FOG
    float f = clamp((distance(vWorld, uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
#endif
#else
    vec3 color = vFront * tint.rgb;
#endif
    fragColor = vec4(color + uEmission, vAlpha * tint.a);
#endif
}
)";

/// Flat quads: UI, sprites, text, particles, gradient clears, glow composite.
inline constexpr const char* QuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* QuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

/// Untextured quads: plain panels and gradient clears, which need no texel read.
inline constexpr const char* FlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

/// Blurs the small emission picture over two rings of taps, at its own size.
inline constexpr const char* GlowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uStep;  // one texel of the emission picture
out vec4 fragColor;
void main() {
    vec3 sum = texture(uTexture, vUV).rgb * 0.2;
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * 1.0472;
        vec2 inner = vec2(cos(a), sin(a)) * 1.5;
        vec2 outer = vec2(cos(a + 0.5236), sin(a + 0.5236)) * 3.2;
        sum += texture(uTexture, vUV + inner * uStep).rgb * 0.09;
        sum += texture(uTexture, vUV + outer * uStep).rgb * 0.0433;
    }
    fragColor = vec4(sum * vColor.a, 1.0);
}
)";

}  // namespace engine::shaders
