#pragma once
// GLSL sources of the renderer's programs, without their #version line (see GlProgram).
// Fragment stages set highp floats, so uniforms shared with the vertex stage agree in precision;
// the water's fragment stage gets that line ahead of kWaterCommon, and both water stages get the
// variant's defines (see kWaterCommon) before it; the mesh fragment stage gets it ahead of its
// variant's defines (see kMeshFragment).
// Vertex attributes of meshes: 0 position, 1 normal, 2 uv, 3 colour. UI: 0 position, 1 uv,
// 2 colour.
namespace bc::GlShaders {

extern const char* const kMeshVertex;  // Standard, Unlit, Transparent, Line
extern const char* const kMeshFragment;
extern const char* const kWaterCommon;  // put before both water stages
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kFullScreenVertex;  // a triangle over the viewport, no attributes
extern const char* const kSkyBakeFragment;  // one face of the sky's cube map a draw
extern const char* const kSkyVertex;        // a triangle over the viewport with the way to the sky
extern const char* const kSkyFragment;      // the sky looked up in its cube map, with the sun
extern const char* const kSkyPlainFragment; // the same where no sunlight reaches the view
extern const char* const kVignetteFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kUiPictureFragment;
extern const char* const kUiColourFragment;

}  // namespace bc::GlShaders
