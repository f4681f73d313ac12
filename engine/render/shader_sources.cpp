/*
 * Holds the GLSL text for drawing the world, its depth, the sky, post-processing, particles and
 * the UI, in vertex and fragment pairs. The two halves of a pair meet through outputs and inputs
 * matched by name and type, so a varying has to change in both or the program will not link.
 * Attribute locations are fixed in the text, so vertex buffers must be laid out to match. The sky
 * and post passes read no attributes and build their triangle from gl_VertexID 0 to 2; particles
 * take quad corners from 0 to 3. No string has a #version line, so one must be put ahead of it
 * before compiling.
 */
#include "engine/render/shader_sources.hpp"

namespace fc {

// Per-instance attributes carry the world matrix, the color and the emission (w = 1 when lit), so that
// objects that share a mesh draw in one call whatever their colors.
const std::string_view ShaderSources::kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadow;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Dividing by the squared axis lengths turns the model matrix into its inverse transpose for any
  // rotation with non-uniform scale, without an inverse per vertex.
  vec3 s2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                 dot(aModel[2].xyz, aModel[2].xyz));
  vNormal = mat3(aModel) * (aNormal / max(s2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = aColor;
  vEmission = aEmission;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProjection * world;
}
)";

const std::string_view ShaderSources::kMeshFragment = R"(
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadow;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec4 uLightDirection[kMaxLights];
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uNoise;
out vec4 fragColor;

// Percentage-closer filtering: the depth texture filters linearly, so each tap already compares and
// blends four texels; four taps a texel apart around the point spread an edge over about three texels,
// so it fades instead of stepping from one texel to the next. Where a texel covers less than a pixel on
// screen (`texelsPerPixel` above one, far from the camera) steps cannot show and one tap does.
float SunShadow(float texelsPerPixel) {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float depth = p.z - 0.0015;
  if (texelsPerPixel > 1.0) return texture(uShadowMap, vec3(p.xy, depth));
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * texel, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * texel, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * texel, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * texel, depth));
  return lit * 0.25;
}

// Blotches a few metres across and a speckle of a few centimetres from the tiling noise, laid on the
// plane the surface faces most and fixed to the world, so that they do not swim as the camera moves.
float Grain(float amount) {
  vec3 n = abs(vNormal);
  vec2 uv = n.y > max(n.x, n.z) ? vWorld.xz : (n.x > n.z ? vWorld.zy : vWorld.xy);
  float blotch = texture(uNoise, uv * 0.021).r * 0.6 + texture(uNoise, uv * 0.083).r * 0.4;
  float speckle = texture(uNoise, uv * 0.61).r;
  return 1.0 + amount * ((blotch - 0.5) * 0.8 + (speckle - 0.5) * 0.45);
}

void main() {
  vec3 color = vColor.rgb;
  // Derivatives are taken here, outside the branches, where every pixel of a block computes them.
  vec2 shadowStep = fwidth(vShadow.xy / vShadow.w) * vec2(textureSize(uShadowMap, 0));
  float grain = vEmission.w - 1.0;
  if (grain > 0.0) color *= Grain(grain);
  if (vEmission.w > 0.5) {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0);
    if (uShadows == 1 && sun > 0.0) sun *= SunShadow(max(shadowStep.x, shadowStep.y));
    vec3 light = uAmbient + uSunColor * sun;
    for (int i = 0; i < uLightCount; ++i) {
      vec3 toLight = uLightPosition[i].xyz - vWorld;
      float dist = length(toLight);
      vec3 l = toLight / max(dist, 1e-4);
      float fall = clamp(1.0 - dist / uLightPosition[i].w, 0.0, 1.0);
      float cone = 1.0;
      if (uLightColor[i].w > -1.5) {
        float c = dot(-l, uLightDirection[i].xyz);
        cone = smoothstep(uLightColor[i].w, uLightDirection[i].w, c);
      }
      light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * cone;
    }
    color *= light;
  }
  color += vEmission.rgb;
  if (uFog == 1) {
    float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3),
                    0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, vColor.a);
}
)";

// Reads position and model matrix at the same locations as kMeshVertex, so one vertex and instance
// layout can feed both; the mat4 takes up locations 2 to 5. Normal, color and emission are not
// needed here. The two matrices are multiplied together first, while kMeshVertex transforms the
// point by the model matrix first, so rounding may differ and a depth test for exact equality
// between the two cannot be relied on.
const std::string_view ShaderSources::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// The depth value comes from the rasteriser, since gl_FragDepth is never written; the white output
// is only a constant. Nothing is discarded and no alpha is read, so a mesh leaves its whole
// outline in the depth buffer however transparent its color is.
const std::string_view ShaderSources::kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle that covers the screen; the view ray of each pixel picks the gradient's color.
const std::string_view ShaderSources::kSkyVertex = R"(
uniform mat3 uRayBasis;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  // A pixel's view ray is linear in screen position before it is normalised, so it can be interpolated.
  vRay = uRayBasis * vec3(p, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const std::string_view ShaderSources::kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec2 uCloudOffset;
uniform float uClouds;
uniform sampler2D uNoise;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(vRay);
  float y = ray.y;
  vec3 color = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uBottom, sqrt(-y));
  // A blue sky is a clear one; a grey one (rain) hides the sun and closes the clouds up.
  float clear = clamp((uTop.b - uTop.r) * 2.5, 0.0, 1.0);
  float sun = max(dot(ray, -uSunDirection), 0.0);
  // A glow about the sun and its disc, in the sun's color.
  color += uSunColor * clear * (pow(sun, 64.0) * 0.25 + smoothstep(0.9994, 0.9997, sun) * 2.0);
  if (y > 0.0 && uClouds > 0.0) {
    // Clouds on a plane high above, seen through the ray: two scales of the noise, thinned to patches
    // (fewer and smaller the less the cover), brighter on the sun's side and fading into the haze at the
    // horizon.
    vec2 p = ray.xz / (y + 0.06) * 0.1 + uCloudOffset;
    float n = texture(uNoise, p).r * 0.7 + texture(uNoise, p * 3.1 + 0.37).r * 0.3;
    float edge = mix(0.8, 0.25, uClouds);
    float cover = smoothstep(edge, edge + 0.22, n) * smoothstep(0.02, 0.25, y);
    vec3 cloud = mix(uHorizon, vec3(1.0), 0.1 + 0.65 * clear) * (0.82 + 0.18 * sun * clear);
    cloud += uSunColor * clear * 0.12 * pow(sun, 8.0);
    color = mix(color, cloud, cover * 0.85);
  }
  fragColor = vec4(color, 1.0);
}
)";

// The post-processing pass: one triangle over the screen, sampling the finished picture and its depth.
const std::string_view ShaderSources::kPostVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// ViewDistance undoes a perspective projection with clip depth -1..1: depth 0 gives the near
// plane, 1 the far plane, and 0.5 with planes 0.1 and 100 only about 0.2. uFocus holds the focus
// distance, the span over which blur builds up and the largest radius; with (10, 5, 4), a point at
// 12.5 blurs by 2 pixels. The sum is divided by 13 because the centre counts too. Grading runs in
// order, as exposure in stops, contrast about 0.5, saturation, then tint, and only the final
// result is clamped. uColor must not be the texture being drawn into.
const std::string_view ShaderSources::kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec2 uTexel;
uniform vec2 uClip;
uniform int uGrading;
uniform vec3 uGrade;
uniform vec3 uTint;
uniform float uVignette;
uniform int uDof;
uniform vec3 uFocus;
out vec4 fragColor;
// Twelve points spread evenly over the unit disc on a golden-angle spiral (point i at angle i * 2.39996,
// radius sqrt((i + 0.5) / 12)), as constants: a software rasteriser would take a sine and a cosine per
// tap and pixel.
const vec2 kDisc[12] = vec2[12](
    vec2(0.2041, 0.0000),
    vec2(-0.2607, 0.2388),
    vec2(0.0399, -0.4547),
    vec2(0.3286, 0.4286),
    vec2(-0.6030, -0.1067),
    vec2(0.5712, -0.3634),
    vec2(-0.1910, 0.7108),
    vec2(-0.3644, -0.7016),
    vec2(0.7906, 0.2887),
    vec2(-0.8224, 0.3395),
    vec2(0.3964, -0.8472),
    vec2(0.2930, 0.9341));
float ViewDistance(float depth) {
  float z = depth * 2.0 - 1.0;
  return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));
}
void main() {
  vec3 color = texture(uColor, vUv).rgb;
  if (uDof == 1) {
    // The blur grows with the distance from the focus, up to uFocus.z pixels, over a golden-angle disc.
    float away = abs(ViewDistance(texture(uDepth, vUv).r) - uFocus.x);
    float radius = smoothstep(0.0, max(uFocus.y, 0.001), away) * uFocus.z;
    if (radius > 0.3) {
      vec3 sum = color;
      for (int i = 0; i < 12; ++i) sum += texture(uColor, vUv + kDisc[i] * radius * uTexel).rgb;
      color = sum / 13.0;
    }
  }
  if (uGrading == 1) {
    color *= exp2(uGrade.x);
    color = (color - 0.5) * uGrade.y + 0.5;
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, uGrade.z) * uTint;
  }
  if (uVignette > 0.0) {
    vec2 d = vUv - 0.5;
    color *= 1.0 - uVignette * smoothstep(0.35, 0.9, length(d) * 1.41);
  }
  fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// Billboards face the camera; with a stretch they lie along their velocity instead (rain, spray).
const std::string_view ShaderSources::kParticleVertex = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aVelocityStretch;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec4 vColor;
out vec2 vCorner;
out float vDistance;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
  vec3 centre = aCentreSize.xyz;
  float size = aCentreSize.w;
  vec3 right = uCameraRight;
  vec3 up = uCameraUp;
  float along = size;
  float speed = length(aVelocityStretch.xyz);
  if (aVelocityStretch.w > 0.0 && speed > 1e-4) {
    up = aVelocityStretch.xyz / speed;
    vec3 side = cross(up, centre - uCameraPosition);
    right = length(side) > 1e-5 ? normalize(side) : uCameraRight;
    along = size + speed * aVelocityStretch.w;
  }
  vec3 world = centre + right * corner.x * size + up * corner.y * along;
  vColor = aColor;
  vCorner = corner * 2.0;
  vDistance = distance(world, uCameraPosition);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// r is the squared distance from the centre, so halfway to the edge it is 0.25 and alpha keeps 75
// percent; the quad's corners reach 2 and clamp to nothing. Additive particles fade out in fog
// instead of taking its color, which would add light to the haze: with a range of 20 to 100, one
// at 60 keeps half its alpha. The color is not multiplied by alpha here, so the blend function has
// to do it, in additive mode as well.
const std::string_view ShaderSources::kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;
in float vDistance;
uniform int uAdditive;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  // A soft round puff: full in the middle, fading to nothing at the edge.
  float r = dot(vCorner, vCorner);
  float alpha = vColor.a * clamp(1.0 - r, 0.0, 1.0);
  vec3 color = vColor.rgb;
  if (uFog == 1) {
    float f = clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    if (uAdditive == 1) alpha *= 1.0 - f; else color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, alpha);
}
)";

// UI quads in canvas pixels. Rounded corners, circles and rings come from a distance to the rectangle's
// edge, measured in screen pixels so that edges stay one pixel soft at any scale.
const std::string_view ShaderSources::kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aParams;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vParams = aParams;
  gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// vShape holds the pixel's offset from the rectangle's centre and the half size; d is the signed
// distance to the rounded edge, negative inside. With half size (50, 20) and radius 8, the point
// (50, 0) gives d = 0 and half coverage. A border of 2 keeps only a ring: at (45, 0), d is -5 and
// coverage drops to zero. The soft edge reaches half a pixel outside, so a quad cut exactly at the
// rectangle loses that part. With radius and border both zero the shape is not read. The texture
// always multiplies the color, so a solid fill needs white texels.
const std::string_view ShaderSources::kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  // Glyph atlases hold coverage in their red channel.
  if (vParams.y > 0.5) texel = vec4(1.0, 1.0, 1.0, texel.r);
  vec4 color = texel * vColor;
  float radius = vParams.x;
  float border = vParams.z;
  if (radius > 0.0 || border > 0.0) {
    vec2 q = abs(vShape.xy) - vShape.zw + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (border > 0.0) coverage *= clamp(0.5 + d + border, 0.0, 1.0);
    color.a *= coverage;
  }
  fragColor = color;
}
)";

}  // namespace fc
