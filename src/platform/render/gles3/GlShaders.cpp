#include "platform/render/gles3/GlShaders.h"

namespace bc::GlShaders {

// Mesh pictures follow the modelling convention (v = 0 at the bottom of the picture) while
// Texture rows are stored top first, hence the flipped v when sampling.
//
// The mesh fragment stage is built in variants, each with the defines of what it does: TEXTURED
// (the material's picture), CUTOFF (the alpha cut), LIT (diffuse light), GLOSS (the highlight).
// A software rasteriser runs both sides of a branch for every pixel, so a material that uses
// none of them pays for none. VERTEX_LIGHT (with LIT, in both stages) lights each vertex and
// blends the light across the triangle: the cheap look for a picture drawn below the window's
// resolution, for faces that are only seen from the front.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uMainTexST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef VERTEX_LIGHT
uniform float uGloss;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec3 vLight;     // what multiplies the colour
out vec3 vSpecular;  // what is added to it
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
  gl_Position = uViewProj * world;
#ifdef VERTEX_LIGHT
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uLightDir), 0.0);
  vLight = uAmbient + uLightColor * diffuse;
  vSpecular = vec3(0.0);
#ifdef GLOSS
  if (diffuse > 0.0) {
    vec3 h = normalize(uLightDir + normalize(uCameraPos - world.xyz));
    vSpecular = uLightColor * pow(max(dot(n, h), 0.0), mix(8.0, 160.0, uGloss)) * uGloss * 0.6;
  }
#endif
#endif
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#ifdef VERTEX_LIGHT
in vec3 vLight;
in vec3 vSpecular;
#endif
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform float uGloss;
uniform vec3 uLightDir;    // toward the light
uniform vec3 uLightColor;  // colour times intensity; black without a light
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 base = uColor * vColor * texture(uMainTex, vec2(vUv.x, 1.0 - vUv.y));
#else
  vec4 base = uColor * vColor;
#endif
#ifdef CUTOFF
  if (base.a < uCutoff) discard;
#endif
  vec3 rgb = base.rgb;
#if defined(VERTEX_LIGHT)
  rgb = rgb * vLight + vSpecular;
#elif defined(LIT)
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0);
  rgb *= uAmbient + uLightColor * diffuse;
#ifdef GLOSS
  if (diffuse > 0.0) {
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(uLightDir + v);
    rgb += uLightColor * pow(max(dot(n, h), 0.0), mix(8.0, 160.0, uGloss)) * uGloss * 0.6;
  }
#endif
#endif
  fragColor = vec4(max(rgb + uEmission, vec3(0.0)), base.a);
}
)";

// The water is built in variants. With SWELL defined it adds three long crossing waves of its
// own (for meshes that are flat); without, the mesh carries its waves and nothing is spent on
// them. RIPPLES (0, 1, 2, 4 or 8) is how many rings a variant draws: the loop has a fixed
// length and is unrolled, whereas a software rasteriser runs a loop whose length is a uniform
// several times slower, and a fixed loop over all eight slots pays for the idle ones. Unused
// slots of a variant have amplitude 0 and add nothing.
const char* const kWaterCommon = R"(
const float PI = 3.14159265;
uniform float uTime;
uniform float uSwell;         // height of the swell
uniform vec4 uRipples[8];     // amplitude, radius, impact x, impact z
uniform float uRippleWidth;

#ifdef SWELL
// x: height; yz: slope along world x and z.
vec3 swell(vec2 p) {
  vec3 r = vec3(0.0);
  vec2 d[3] = vec2[3](vec2(0.80, 0.60), vec2(-0.45, 0.89), vec2(0.20, -0.98));
  vec3 kwa[3] = vec3[3](vec3(0.35, 1.85, 0.55), vec3(0.57, 2.36, 0.30), vec3(0.90, 2.97, 0.15));
  for (int i = 0; i < 3; ++i) {
    float phase = dot(d[i], p) * kwa[i].x + uTime * kwa[i].y;
    r.x += kwa[i].z * sin(phase);
    r.yz += kwa[i].z * kwa[i].x * cos(phase) * d[i];
  }
  return r * uSwell;
}
#endif

// Rings around impacts: a crest at the ring's radius with a trough each side.
vec3 ripples(vec2 p) {
  vec3 r = vec3(0.0);
  for (int i = 0; i < RIPPLES; ++i) {
    vec4 ring = uRipples[i];
    vec2 off = p - ring.zw;
    float dist = length(off);
    float x = (dist - ring.y) / uRippleWidth;
    if (abs(x) > 3.0) continue;
    float envelope = exp(-x * x);
    float wave = cos(x * PI);
    r.x += ring.x * envelope * wave;
    float slope = ring.x * envelope * (-2.0 * x * wave - PI * sin(x * PI)) / uRippleWidth;
    if (dist > 1e-4) r.yz += slope * off / dist;
  }
  return r;
}
)";

const char* const kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
#ifdef SWELL
  world.y += swell(world.xz).x;
#endif
  world.y += ripples(world.xz).x;
  vWorldPos = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  gl_Position = uViewProj * world;
}
)";

// The glint's power by repeated squaring rather than pow(), which is a logarithm and an exponential.
const char* const kWaterFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
uniform vec4 uColor;       // seen at a glancing angle
uniform vec4 uDeepColor;   // seen straight down
uniform vec3 uSkyColor;    // what the surface reflects
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uWavelets;   // the wavelets' slope, 0.035 at full strength
out vec4 fragColor;

// Short wavelets too small for any mesh: slope only.
vec2 wavelets(vec2 p) {
  vec2 g = vec2(0.0);
  vec2 d[4] = vec2[4](vec2(0.91, 0.41), vec2(-0.62, 0.78), vec2(0.14, -0.99), vec2(-0.97, -0.24));
  vec2 ks[4] = vec2[4](vec2(2.3, 3.1), vec2(3.7, 3.9), vec2(5.9, 4.8), vec2(8.3, 5.7));
  for (int i = 0; i < 4; ++i) g += uWavelets * cos(dot(d[i], p) * ks[i].x + uTime * ks[i].y) * d[i];
  return g;
}

void main() {
  vec2 p = vWorldPos.xz;
  vec3 r = ripples(p);
  vec2 slope = r.yz + wavelets(p);
#ifdef SWELL
  slope += swell(p).yz;
#endif
  vec3 n = normalize(normalize(vNormal) - vec3(slope.x, 0.0, slope.y));
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
  float facing = clamp(dot(n, v), 0.0, 1.0);
  float glancing = 1.0 - facing;
  float glancing2 = glancing * glancing;
  float fresnel = 0.04 + 0.96 * glancing2 * glancing2 * glancing;
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 body = mix(uColor.rgb, uDeepColor.rgb, facing) * (uAmbient + uLightColor * (0.4 + 0.6 * diffuse));
  vec3 colour = mix(body, uSkyColor, fresnel * 0.85);
  float s1 = max(dot(n, normalize(uLightDir + v)), 0.0);
  float s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
  colour += uLightColor * (s64 * s64 * s64 * s8) * 1.5;  // the sun's glint: power 200
  colour += vec3(0.35) * clamp(r.x * 2.5, 0.0, 1.0);    // crests of the rings catch the light
  fragColor = vec4(colour, mix(uColor.a, 1.0, fresnel));
}
)";

const char* const kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);  // on the far plane: the sky only fills what is left
}
)";

// The sky is painted once into a cube map (kSkyBakeFragment, one draw a face) and each frame
// only looks it up (kSkyVertex with kSkyFragment, or kSkyPlainFragment where the sun's light
// cannot reach the view). The bake works in the clouds' own frame; turning the sky
// turns the lookup. Alpha holds the cloud cover, so the sun, which is added at draw time where
// the frame's light is, hides behind thick cloud.
const char* const kSkyBakeFragment = R"(
precision highp float;
in vec2 vNdc;
uniform int uFace;         // 0..5: +x, -x, +y, -y, +z, -z as GL lays out a cube map
uniform vec3 uSunDir;      // toward the sun, in the clouds' frame
uniform vec3 uSunColor;    // black without a light
uniform vec3 uTint;        // the tint doubled: grey 0.5 gives the natural blue
uniform vec3 uGround;
uniform float uExposure;
uniform float uCloudCover;
uniform float uCloudDark;  // 0 fair-weather heaps, 1 storm cloud with dark bellies
uniform float uSeed;       // moves the cloud field, so every sky has its own clouds
out vec4 fragColor;

vec3 faceDirection(int face, vec2 st) {
  if (face == 0) return vec3(1.0, -st.y, -st.x);
  if (face == 1) return vec3(-1.0, -st.y, st.x);
  if (face == 2) return vec3(st.x, 1.0, st.y);
  if (face == 3) return vec3(st.x, -1.0, -st.y);
  if (face == 4) return vec3(st.x, -st.y, 1.0);
  return vec3(-st.x, -st.y, -1.0);
}

// Float-only hash: integer hashing is not reliable on every GLES driver.
float hash(vec2 c) {
  vec3 p = fract(c.xyx * 0.1031);
  p += dot(p, p.yzx + 33.33);
  return fract((p.x + p.y) * p.z);
}

float valueNoise(vec2 p) {
  vec2 c = floor(p);
  vec2 f = p - c;
  f = f * f * (3.0 - 2.0 * f);
  float a = hash(c), b = hash(c + vec2(1.0, 0.0)), d = hash(c + vec2(0.0, 1.0)), e = hash(c + vec2(1.0, 1.0));
  return mix(mix(a, b, f.x), mix(d, e, f.x), f.y);
}

float fbm(vec2 p, int octaves) {
  float sum = 0.0, amplitude = 0.5, total = 0.0;
  for (int i = 0; i < 6; ++i) {
    if (i >= octaves) break;
    sum += amplitude * valueNoise(p);
    total += amplitude;
    p = mat2(1.6, 1.2, -1.2, 1.6) * p + vec2(5.3, 1.7);
    amplitude *= 0.5;
  }
  return sum / total;
}

// The cloud field at a point of the cloud plane, 0..1: warped noise, so heaps have torn edges.
float cloudNoise(vec2 p, int octaves) {
  vec2 warp = vec2(fbm(p * 0.5 + vec2(uSeed, 2.0), 3), fbm(p * 0.5 + vec2(7.1, uSeed * 0.7), 3));
  return fbm(p + 1.6 * warp, octaves);
}

void main() {
  vec3 dir = normalize(faceDirection(uFace, vNdc));
  vec3 zenith = vec3(0.23, 0.45, 0.85) * uTint;
  vec3 horizon = vec3(0.72, 0.84, 0.96) * uTint;
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 sky = mix(horizon, zenith, pow(up, 0.45));
  float sunLight = length(uSunColor);
  float toSun = max(dot(dir, uSunDir), 0.0);
  float cover = 0.0;
  if (dir.y > 0.0) {
    vec2 p = dir.xz / (dir.y + 0.12) * 1.4 + vec2(3.1, 7.7);
    float n = cloudNoise(p, 6);
    float threshold = 1.0 - uCloudCover;
    float c = smoothstep(threshold - 0.05, threshold + 0.3, n);
    // Lit from the sun's side: where the field thins toward the sun the heap faces it and is
    // bright, where it thickens toward the sun it lies in its own shade. Thick cloud is darker
    // underneath, more so in a storm, and big slow rolls keep an overcast from looking flat.
    vec2 towardSun = normalize(uSunDir.xz + vec2(1e-4)) * 0.18;
    float lit = clamp(0.6 + (n - cloudNoise(p + towardSun, 4)) * 6.0, 0.0, 1.0);
    float thick = clamp((n - threshold) * 2.5, 0.0, 1.0);
    lit *= 1.0 - thick * (0.3 + 0.4 * uCloudDark);
    float rolls = mix(1.0, 0.7 + 0.6 * fbm(p * 0.3 + vec2(uSeed), 3), uCloudDark);
    vec3 belly = mix(vec3(0.68, 0.72, 0.8), vec3(0.52, 0.55, 0.61), uCloudDark) * (0.75 + 0.25 * uTint);
    vec3 top = mix(vec3(1.0, 0.99, 0.97), vec3(0.92, 0.93, 0.96), uCloudDark) * (0.8 + 0.2 * min(sunLight, 1.5));
    vec3 cloud = mix(belly, top, lit) * rolls * mix(vec3(1.0), uTint, 0.25);
    // Thin edges toward the sun glow with it.
    cloud += uSunColor * pow(toSun, 6.0) * (1.0 - c) * lit * 0.5;
    // Far clouds fade into the haze of the horizon.
    cover = c * smoothstep(0.0, 0.22, dir.y) * mix(0.92, 1.0, uCloudDark);
    sky = mix(sky, cloud, cover);
  }
  vec3 ground = mix(horizon, uGround, smoothstep(0.0, 0.06, -dir.y));
  vec3 colour = dir.y >= 0.0 ? sky : ground;
  fragColor = vec4(colour * uExposure, cover);
}
)";

// The far plane's points are an affine function of the screen position, so the way to them is
// worked out at the three corners and blended; a cube map lookup needs no unit vector.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec2 uTurn;        // cos, sin of the sky's turn about y
out vec3 vDir;             // toward the far plane, in the world
out vec3 vTurned;          // the same in the clouds' frame
void main() {
  vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
  vDir = far.xyz / far.w - uCameraPos;
  vTurned = vec3(uTurn.x * vDir.x + uTurn.y * vDir.z, vDir.y, -uTurn.y * vDir.x + uTurn.x * vDir.z);
  gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane: the sky only fills what is left
}
)";

const char* const kSkyPlainFragment = R"(
precision highp float;
in vec3 vTurned;
uniform samplerCube uSky;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uSky, vTurned).rgb, 1.0); }
)";

const char* const kSkyFragment = R"(
precision highp float;
in vec3 vDir;
in vec3 vTurned;
uniform samplerCube uSky;
uniform vec3 uSunDir;      // toward the sun
uniform vec3 uSunColor;    // times the exposure; black without a light
uniform vec2 uSunDisc;     // cosines of the disc's outer and inner radius
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vDir);
  vec4 baked = texture(uSky, vTurned);
  float clear = 1.0 - baked.a;
  float s1 = max(dot(dir, uSunDir), 0.0);
  float s2 = s1 * s1, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
  vec3 colour = baked.rgb + uSunColor * (s8 * 0.18 + s64 * 0.35) * (0.35 + 0.65 * clear);
  float disc = smoothstep(uSunDisc.x, uSunDisc.y, s1) * clear * step(0.0, dir.y);
  colour = mix(colour, vec3(1.0, 0.97, 0.9) * max(uSunColor, vec3(0.0)) * 1.4 + colour * 0.2, disc);
  fragColor = vec4(colour, 1.0);
}
)";

const char* const kVignetteFragment = R"(
precision highp float;
in vec2 vNdc;
uniform float uStrength;
out vec4 fragColor;
void main() {
  float r = length(vNdc) * 0.70710678;
  fragColor = vec4(0.0, 0.0, 0.0, smoothstep(0.4, 1.0, r) * uStrength);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Glyph atlases hold a distance field in alpha (outline at 128/255). A glyph drawn as an
// outline carries how far to lower the threshold in its uv.x: 2 * (1 + steps), 1/256 a step.
// Pictures have a program of their own: a software rasteriser runs both sides of a branch.
const char* const kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
  vec2 uv = vUv;
  float threshold = 128.0 / 255.0;
  float steps = floor(uv.x * 0.5);
  if (steps >= 1.0) {
    uv.x -= 2.0 * steps;
    threshold -= (steps - 1.0) / 256.0;
  }
  float d = texture(uMainTex, uv).a;
  float w = max(fwidth(d), 1e-4);
  fragColor = vec4(vColor.rgb, vColor.a * clamp((d - threshold) / w + 0.5, 0.0, 1.0));
}
)";

// UI pictures: the texture times the vertex colour.
const char* const kUiPictureFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

// Plain-colour UI (panels, bars, outlines): the colour as it is, with no atlas read and no
// distance-field edge, which on a software rasteriser halves the cost of the UI's large areas.
const char* const kUiColourFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace bc::GlShaders
