#pragma once
// The OpenGL side of the renderer: shadow map, cameras, sky, lines and the
// UI pass over the live context. Made by Renderer once a window is open.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/image_data.hpp"
#include "engine/render/gl_frame_uniforms.hpp"
#include "engine/render/gl_offscreen_target.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/gl_render_targets.hpp"
#include "engine/render/gl_shadow_map.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/gl_ui_pass.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderRegistry;
class Texture;
class UiBatch;
struct AtmosphereSettings;
struct Material;
struct RenderStats;

struct GlFrameInput {
    const RenderRegistry* registry = nullptr;
    const UiBatch* ui[2] = {nullptr, nullptr};  // drawn in this order
    int framebufferWidth = 0, framebufferHeight = 0;  // window pixels
    int screenWidth = 0, screenHeight = 0;            // the UI's pixel space (Screen size)
    float seconds = 0;                                // real time, for drifting clouds
};

class GlRenderer {
public:
    explicit GlRenderer(bool gles);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the fixed programs and buffers. False with a reason on failure.
    bool init(std::string& error);
    void render(const GlFrameInput& in, RenderStats& stats);
    // The window's pixels, rows top to bottom, alpha forced opaque.
    ImageData readPixels(int width, int height) const;
    bool gles() const { return gles_; }

private:
    struct SceneProgram {
        GlProgram program;
        bool tried = false;
        int model = -1, normal = -1, color = -1, texST = -1, vertexColors = -1, lights = -1,
            lightCount = -1, emission = -1, fog = -1, texture = -1, shadowMap = -1, alphaClip = -1;
    };
    struct DrawItem {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        const Material* material;
        const Mat4* matrix;
        Vec3 center;
        float radius;
        float distance;
        int band;
        int variant;
        bool mirrored;
        bool cutout;
        bool textured;  // the material's texture is read at this quality level
        bool receives;  // takes shadows at this quality level
    };
    struct PointLight {
        Vec3 position;
        float range;
        Vec3 color;
        float distance;
    };
    struct LineStream {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };

    void readQuality();
    SceneProgram* sceneProgram(int variant);
    void renderCamera(const Camera& cam, const GlFrameInput& in, RenderStats& stats);
    // A camera with a target texture: rendered offscreen and read back into it.
    void renderToTexture(const Camera& cam, const GlFrameInput& in, RenderStats& stats);
    bool renderShadows(const Camera& cam, float aspect, RenderStats& stats);
    // The casters' shadows flattened onto the ground, over the opaque picture.
    void drawGroundShadows(const Camera& cam, float aspect, RenderStats& stats);
    bool targetHasStencil();
    // The camera's view cut off at the atmosphere's shadow distance.
    Mat4 shadowReachViewProj(const Camera& cam, float aspect) const;
    // Whether a renderer has something to draw for this camera at this quality level.
    bool drawable(const MeshRenderer& r, const Camera& cam) const;
    // Whether it casts a shadow (into the map, or onto the ground) for this camera.
    bool castsShadow(const MeshRenderer& r, const Camera& cam) const;
    // The mesh drawn for it from this camera: its far stand-in once it shows small enough.
    const Mesh& meshFor(const MeshRenderer& r, const MeshRenderer::WorldCache& w) const;
    void setDetailView(const Camera& cam, const Vec3& eye, int viewportHeight);
    void collectDraws(const Camera& cam, const Mat4& viewProj, const Vec3& camPos, RenderStats& stats);
    void drawList(const std::vector<DrawItem>& list, bool transparent, RenderStats& stats);
    void drawSky(const Vec3& camPos, float nearClip, float farClip, RenderStats& stats);
    void refreshClouds(float cover);
    void drawLines(const Camera& cam, const Vec3& camPos, RenderStats& stats);
    void chooseLights(const Vec3& center, float radius, SceneProgram& p);
    void gatherLights(const GlFrameInput& in);

    bool gles_;
    std::array<SceneProgram, 32> scene_;  // [cutout][lit][textured][shadows 0-3]
    GlProgram shadowProgram_;
    int shadowLightModel_ = -1;
    GlProgram groundProgram_;
    int groundModel_ = -1, groundPlane_ = -1;
    struct SkyProgram {
        GlProgram program;
        int clouds = -1, radius = -1;
    };
    SkyProgram sky_[2];  // without, with clouds
    std::uint32_t frameUbo_ = 0;
    GlRenderTargets targets_;
    GlOffscreenTarget textureTarget_;
    bool wholeTarget_ = false;  // the camera fills the bound target, whatever its viewport
    GlShadowMap shadowMap_;
    GlUiPass ui_;
    LineStream lines_;
    std::shared_ptr<Texture> clouds_;
    ImageData cloudNoise_;
    float cloudCover_ = -1;
    Mesh skyDome_, sunMesh_;

    // Quality.
    std::uint64_t qualityVersion_ = 0;
    int shadowMode_ = 0;  // 0 off, 1 hard, 2 soft
    int shadowSize_ = 0;
    bool groundShadows_ = false;  // shadows onto the ground instead of a map
    float renderScale_ = 1;
    int samples_ = 0;
    Texture::Minify minify_ = Texture::Minify::Trilinear;
    int qualityLevel_ = 0;

    // Per frame, kept to avoid allocations.
    FrameUniforms frame_;
    const AtmosphereSettings* atmosphere_ = nullptr;
    const Light* sun_ = nullptr;
    std::vector<PointLight> points_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<const MeshRenderer::WorldCache*> floors_;  // ground shadows' raised floors
    std::vector<const Camera*> cameras_;
    const RenderRegistry* registry_ = nullptr;
    std::uint32_t targetFbo_ = 0;
    std::int64_t stencilFbo_ = -1;  // the target whose stencil bits were asked
    bool stencilBits_ = false;
    bool shadowsThisCamera_ = false;
    int targetW_ = 0, targetH_ = 0;
    // The camera far stand-ins are chosen for: its eye, and how much farther
    // than the reference view a thing of the same size on screen would be.
    Vec3 detailEye_{0, 0, 0};
    float detailScale_ = 1;
    float detailFixedDistance_ = -1;  // an orthographic view: the same for everything in it
    std::string lastErrorLogged_;
};

}  // namespace engine
