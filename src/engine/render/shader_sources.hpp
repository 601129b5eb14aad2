#pragma once
// GLSL of the renderer, written for both GL 3.3 core and GLES 3.0 (the
// version line is added by GlProgram). The scene shader has variants by
// defines: LIT (0/1), TEXTURED (0/1), SHADOWS (0 off, 1 hard, 2 soft); the
// sky has CLOUDS (0/1).
namespace engine::shader_sources {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kGroundShadowVertex;
extern const char* const kGroundShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shader_sources
