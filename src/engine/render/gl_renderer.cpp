#include "engine/render/gl_renderer.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/debug.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/services.hpp"
#include "engine/render/atmosphere.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/cloud_noise.hpp"
#include "engine/render/gl_read_back.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_registry.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/ui_batch.hpp"
#include "engine/render/window.hpp"

namespace engine {
namespace {

// Code that selects another unit goes back to unit 0 afterwards, so material textures land where
// the scene programs expect them.
constexpr int kTexUnitMaterial = 0, kTexUnitShadow = 1, kTexUnitClouds = 2;

// Shadow modes: 0 none, 1 one bilinear compare, 2 four, 3 nine (see the scene shader).
int variantOf(bool lit, bool textured, int shadows, bool cutout) {
    return (cutout ? 16 : 0) + (lit ? 8 : 0) + (textured ? 4 : 0) + (lit ? shadows : 0);
}

// The scale leaves w alone, so w can carry an unrelated number such as the shadow strength.
Vec4 rgb(const Color& c, float scale = 1, float w = 0) { return {c.r * scale, c.g * scale, c.b * scale, w}; }

// Face culling and winding as GL has them, changed only when a draw needs
// otherwise. Starts as every pass leaves them: back faces culled, clockwise.
struct FaceState {
    bool cull = true, mirrored = false;
    // Two-sided art draws both faces; true when that switched culling.
    bool sides(bool doubleSided) {
        if (doubleSided != cull) return false;
        cull = !doubleSided;
        if (cull) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
        return true;
    }
    // A mirroring scale turns the winding over.
    void winding(bool mirror) {
        if (mirror == mirrored) return;
        mirrored = mirror;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
    }
};

// Planes of a view frustum (inward normals) from its view-projection matrix.
struct Frustum {
    // Left, right, bottom, top, near and far, in that order.
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // glm stores columns, so transposing makes t[i] the matrix row i. A point is inside the
        // left plane when x >= -w in clip space, which is row 3 plus row 0 being at least zero;
        // the other planes follow alike.
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // With unit normals the plane equation gives a distance in world units, which can be
        // compared with a sphere's radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Errs towards drawing: a sphere near a corner can pass all six planes and still be out of
    // view, but one that touches the view is not rejected.
    bool sees(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
    // A sphere swept from a to b (a caster and the far end of its shadow).
    bool seesSwept(const Vec3& a, const Vec3& b, float r) const {
        // The swept shape lies fully behind a plane only when both ends do, so the end further
        // inside decides.
        for (const Vec4& p : planes)
            if (std::max(glm::dot(Vec3(p), a), glm::dot(Vec3(p), b)) + p.w < -r) return false;
        return true;
    }
};

// The sky dome: unit directions from straight up to 15 degrees below the
// horizon. Below that the sky is its ground colour, which the camera's clear
// already gives, so the dome need not be tested against the ground's pixels.
Mesh skyDomeMesh() {
    constexpr int kSegments = 32, kRings = 12;
    constexpr float kPi = 3.14159265f, kLowest = kPi * (105.0f / 180.0f);
    std::vector<Vertex> v;
    std::vector<std::uint32_t> idx;
    for (int r = 0; r <= kRings; ++r) {
        const float t = kLowest * float(r) / float(kRings);
        // Runs one step past the last segment: the seam column is stored twice, so the indices
        // below need no wrap-around.
        for (int k = 0; k <= kSegments; ++k) {
            const float a = 2 * kPi * float(k) / float(kSegments);
            const Vec3 d(std::sin(t) * std::cos(a), std::cos(t), std::sin(t) * std::sin(a));
            v.push_back({d, -d, {0, 0}, 0xFFFFFFFFu});
        }
    }
    for (int r = 0; r < kRings; ++r)
        for (int k = 0; k < kSegments; ++k) {
            // Rows are 33 vertices apart, so r = 1, k = 0 gives a = 33 and b = 66. In the first
            // ring a and a + 1 are both the pole, and one triangle of the pair has no area.
            const auto a = std::uint32_t(r * (kSegments + 1) + k), b = a + kSegments + 1;
            idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    return Mesh(std::move(v), std::move(idx));
}

// A static object, so atmosphere_ can keep pointing at it after the call returns.
const AtmosphereSettings& defaultAtmosphere() {
    static const AtmosphereSettings a;
    return a;
}

}  // namespace

GlRenderer::GlRenderer(bool gles) : gles_(gles) {}

GlRenderer::~GlRenderer() {
    for (SceneProgram& p : scene_) p.program.destroy();
    shadowProgram_.destroy();
    groundProgram_.destroy();
    for (SkyProgram& sky : sky_) sky.program.destroy();
    if (frameUbo_) glDeleteBuffers(1, &frameUbo_);
    if (lines_.vao) glDeleteVertexArrays(1, &lines_.vao);
    const GLuint b[2] = {lines_.vbo, lines_.ibo};
    for (GLuint x : b)
        if (x) glDeleteBuffers(1, &x);
}

bool GlRenderer::init(std::string& error) {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    targets_.setNearestUpscale(isSoftwareRasterizer(name));
    if (!shadowProgram_.build("shadow", shader_sources::kShadowVertex, shader_sources::kShadowFragment, "", gles_)) {
        error = shadowProgram_.error();
        return false;
    }
    shadowLightModel_ = shadowProgram_.uniform("uLightModel");
    if (!groundProgram_.build("ground shadow", shader_sources::kGroundShadowVertex, shader_sources::kGroundShadowFragment, "",
                              gles_)) {
        error = groundProgram_.error();
        return false;
    }
    groundModel_ = groundProgram_.uniform("uModel");
    groundPlane_ = groundProgram_.uniform("uGround");
    for (int clouds = 0; clouds < 2; ++clouds) {
        SkyProgram& sky = sky_[clouds];
        const std::string defines = "#define CLOUDS " + std::to_string(clouds) + "\n";
        if (!sky.program.build("sky", shader_sources::kSkyVertex, shader_sources::kSkyFragment, defines, gles_)) {
            error = sky.program.error();
            return false;
        }
        sky.clouds = sky.program.uniform("uClouds");
        sky.radius = sky.program.uniform("uRadius");
    }
    if (!ui_.init(gles_, error)) return false;
    // The common variant, so a broken scene shader shows at start-up, not mid-game.
    SceneProgram* lit = sceneProgram(variantOf(true, false, 0, false));
    if (!lit) {
        error = scene_[std::size_t(variantOf(true, false, 0, false))].program.error();
        return false;
    }
    glGenBuffers(1, &frameUbo_);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo_);

    glGenVertexArrays(1, &lines_.vao);
    glGenBuffers(1, &lines_.vbo);
    glGenBuffers(1, &lines_.ibo);
    glBindVertexArray(lines_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, lines_.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lines_.ibo);
    Mesh::describeVertexLayout();
    glBindVertexArray(0);

    cloudNoise_ = makeCloudNoise(256, 7);
    skyDome_ = skyDomeMesh();
    sunMesh_ = Mesh::sphere(1, 12, 8);
    return true;
}

GlRenderer::SceneProgram* GlRenderer::sceneProgram(int variant) {
    SceneProgram& p = scene_[std::size_t(variant)];
    if (p.program.valid()) return &p;
    if (p.tried) return nullptr;
    p.tried = true;
    const bool cutout = variant >= 16;
    const bool lit = variant % 16 >= 8;
    const bool tex = (variant % 8) >= 4;
    const int shadows = variant % 4;
    const std::string defines = "#define LIT " + std::to_string(int(lit)) + "\n#define TEXTURED " +
                                std::to_string(int(tex)) + "\n#define SHADOWS " + std::to_string(shadows) +
                                "\n#define CUTOUT " + std::to_string(int(cutout)) + "\n";
    if (!p.program.build("scene", shader_sources::kSceneVertex, shader_sources::kSceneFragment, defines, gles_)) {
        Debug::logError("renderer: " + p.program.error());
        return nullptr;
    }
    const GlProgram& g = p.program;
    p.model = g.uniform("uModel");
    p.normal = g.uniform("uNormalMatrix");
    p.color = g.uniform("uColor");
    p.texST = g.uniform("uTexST");
    p.vertexColors = g.uniform("uVertexColors");
    p.lights = g.uniform("uLights");
    p.lightCount = g.uniform("uLightCount");
    p.emission = g.uniform("uEmission");
    p.fog = g.uniform("uFog");
    p.texture = g.uniform("uTexture");
    p.shadowMap = g.uniform("uShadowMap");
    p.alphaClip = g.uniform("uAlphaClip");
    g.use();
    if (p.texture >= 0) glUniform1i(p.texture, kTexUnitMaterial);
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, kTexUnitShadow);
    return &p;
}

void GlRenderer::readQuality() {
    if (QualitySettings::version() == qualityVersion_) return;
    qualityVersion_ = QualitySettings::version();
    qualityLevel_ = QualitySettings::getQualityLevel();
    const QualityLevel& q = QualitySettings::levels()[std::size_t(qualityLevel_)];
    switch (QualitySettings::shadows()) {
        case ShadowQuality::Disable: shadowMode_ = 0; break;
        case ShadowQuality::HardOnly: shadowMode_ = 1; break;
        // Soft; the top level's with the widest filter, its one cost above the level below.
        case ShadowQuality::All: shadowMode_ = qualityLevel_ == QualitySettings::kLevelCount - 1 ? 3 : 2; break;
    }
    groundShadows_ = q.groundShadows && shadowMode_ != 0;
    // Shadows switched on over a level without a map size: a middle size.
    shadowSize_ = q.shadowMapSize > 0 ? q.shadowMapSize : 1024;
    renderScale_ = q.renderScale > 0 ? q.renderScale : 1.0f;
    samples_ = q.antiAliasing;
    // Below the trilinear levels the crowd and boards far off read one texel:
    // on a software rasterizer that is a few per cent of the frame.
    minify_ = q.trilinear ? Texture::Minify::Trilinear : Texture::Minify::NearestTexel;
}

// Runs once per frame, before any camera. The first enabled directional light in the registry
// becomes the sun, and further ones are ignored. Point lights without range or intensity are
// dropped, as they would take up slots for nothing.
void GlRenderer::gatherLights(const GlFrameInput& in) {
    sun_ = nullptr;
    points_.clear();
    for (RenderComponent* c : in.registry->list(RenderKind::Light)) {
        if (!c->enabled) continue;
        const auto* l = static_cast<const Light*>(c);
        if (l->type == LightType::Directional) {
            if (!sun_) sun_ = l;
        } else if (l->range > 0 && l->intensity > 0) {
            // Colour is multiplied by intensity here; the distance is filled in per camera by
            // renderCamera.
            points_.push_back({l->transform().position(), l->range,
                               Vec3(l->color.r, l->color.g, l->color.b) * l->intensity, 0});
        }
    }
    atmosphere_ = &defaultAtmosphere();
    // The first enabled atmosphere wins, and the defaults stand if there is none, so atmosphere_
    // is not null while cameras draw.
    for (RenderComponent* c : in.registry->list(RenderKind::Atmosphere))
        if (c->enabled) {
            atmosphere_ = static_cast<const Atmosphere*>(c);
            break;
        }
}

void GlRenderer::render(const GlFrameInput& in, RenderStats& stats) {
    stats = {};
    readQuality();
    gatherLights(in);
    cameras_.clear();
    registry_ = in.registry;
    for (RenderComponent* c : in.registry->list(RenderKind::Camera)) {
        const auto* cam = static_cast<const Camera*>(c);
        if (!c->enabled) continue;
        if (!cam->targetTexture) cameras_.push_back(cam);
        else if (cam->renderRequested()) renderToTexture(*cam, in, stats);
    }
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    registry_ = in.registry;
    targets_.begin(in.framebufferWidth, in.framebufferHeight, renderScale_, samples_, groundShadows_);
    stencilFbo_ = -1;  // targets may have been made anew
    GLint fbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    targetFbo_ = std::uint32_t(fbo);
    targetW_ = targets_.width();
    targetH_ = targets_.height();
    glViewport(0, 0, targetW_, targetH_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Clearing costs real time on a software rasterizer: skip it when the first
    // camera covers the whole view and paints every pixel itself.
    const bool firstCovers = !cameras_.empty() && cameras_[0]->viewport == ViewportRect{} &&
                             (cameras_[0]->clearFlags == CameraClear::Sky || cameras_[0]->clearFlags == CameraClear::SolidColor);
    if (!firstCovers) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (const Camera* cam : cameras_) renderCamera(*cam, in, stats);
    targets_.finish();

    for (const UiBatch* b : in.ui)
        if (b) stats.uiDrawCalls += ui_.draw(*b, in.screenWidth, in.screenHeight, in.framebufferWidth, in.framebufferHeight);

    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        const std::string msg = "renderer: GL error " + std::to_string(err);
        if (msg != lastErrorLogged_) Debug::logWarning(msg);
        lastErrorLogged_ = msg;
    }
}

// Draws one camera into the shared offscreen target and hands the pixels to its texture. Reading
// them back makes the CPU wait for the GPU, so a request is costly.
void GlRenderer::renderToTexture(const Camera& cam, const GlFrameInput& in, RenderStats& stats) {
    // Cleared before the target is bound, so a size GL refuses is not tried again until someone
    // makes a new request.
    cam.clearRenderRequest();
    RenderTexture& rt = *cam.targetTexture;
    if (!textureTarget_.bind(rt.width(), rt.height())) return;
    targetFbo_ = textureTarget_.framebuffer();
    targetW_ = rt.width();
    targetH_ = rt.height();
    // Makes renderCamera fill the whole texture, whatever viewport the camera has on screen.
    wholeTarget_ = true;
    glDisable(GL_SCISSOR_TEST);
    renderCamera(cam, in, stats);
    wholeTarget_ = false;
    rt.storeRender(textureTarget_.read());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::renderCamera(const Camera& cam, const GlFrameInput& in, RenderStats& stats) {
    ++stats.cameras;
    // The camera's rectangle in target pixels (GL: origin bottom-left).
    Camera::PixelRect pr = cam.pixelRect();
    if (wholeTarget_) pr = {0, 0, std::max(in.screenWidth, 1), std::max(in.screenHeight, 1)};
    const float sx = float(targetW_) / float(std::max(in.screenWidth, 1));
    const float sy = float(targetH_) / float(std::max(in.screenHeight, 1));
    const int vx = int(std::lround(float(pr.x) * sx)), vw = std::max(1, int(std::lround(float(pr.width) * sx)));
    const int vh = std::max(1, int(std::lround(float(pr.height) * sy)));
    const int vy = targetH_ - int(std::lround(float(pr.y) * sy)) - vh;
    const float aspect = float(vw) / float(vh);

    const Mat4 world = cam.transform().localToWorldMatrix();
    const Vec3 camPos(world[3]);
    const Mat4 view = viewMatrixFor(world);
    const Mat4 proj = cam.projectionMatrix(aspect);
    const Mat4 viewProj = proj * view;
    const AtmosphereSettings& atm = *atmosphere_;

    setDetailView(cam, camPos, vh);
    shadowsThisCamera_ = renderShadows(cam, aspect, stats);

    FrameUniforms& f = frame_;
    f.view = view;
    f.proj = proj;
    f.viewProj = viewProj;
    f.skyInverse = glm::inverse(proj * Mat4(glm::mat3(view)));
    f.cameraPos = Vec4(camPos, 1);
    if (sun_) {
        f.sunDir = Vec4(-glm::normalize(sun_->transform().forward()), 1);
        f.sunColor = rgb(sun_->color, sun_->intensity, std::clamp(sun_->shadowStrength, 0.0f, 1.0f));
    } else {
        f.sunDir = Vec4(0, 1, 0, 0);
        f.sunColor = Vec4(0);
    }
    f.ambientSky = rgb(atm.ambientSky, atm.ambientIntensity);
    f.ambientGround = rgb(atm.ambientGround, atm.ambientIntensity);
    f.fogColor = rgb(atm.fogColor);
    const float fogScale = atm.fog ? 1.0f / std::max(atm.fogEnd - atm.fogStart, 1e-3f) : 0.0f;
    f.fogParams = Vec4(fogScale, -atm.fogStart * fogScale, 0, in.seconds);
    f.skyTop = rgb(atm.skyTop);
    f.skyHorizon = rgb(atm.skyHorizon);
    f.skyGround = rgb(atm.skyGround);
    f.cloudColor = rgb(atm.cloudColor);
    f.cloudParams = Vec4(std::clamp(atm.cloudCover, 0.0f, 1.0f), atm.cloudScale, atm.cloudSpeed, atm.sunDisk ? 1.0f : 0.0f);
    // Nearest point lights first; the rest of the view does without.
    for (PointLight& p : points_) p.distance = glm::length(p.position - camPos);
    std::sort(points_.begin(), points_.end(), [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    if (points_.size() > std::size_t(kMaxPointLights)) points_.resize(std::size_t(kMaxPointLights));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        f.pointPos[i] = Vec4(points_[i].position, points_[i].range);
        f.pointColor[i] = Vec4(points_[i].color, 0);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameUniforms), &f);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameUbo_);

    glViewport(vx, vy, vw, vh);
    // A whole-view clear without scissor takes the rasterizer's fast path.
    const bool whole = vx == 0 && vy == 0 && vw == targetW_ && vh == targetH_;
    glScissor(vx, vy, vw, vh);
    if (whole) glDisable(GL_SCISSOR_TEST);
    else glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClear::Sky:
            // The dome paints every pixel geometry leaves, yet clearing colour too is
            // cheaper: a tiled rasterizer then need not load the old picture.
            glClearColor(atm.skyGround.r, atm.skyGround.g, atm.skyGround.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClear::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        // Depth and stencil go together: one clear of the packed buffer.
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClear::Nothing:
            if (groundShadows_) glClear(GL_STENCIL_BUFFER_BIT);
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    collectDraws(cam, viewProj, camPos, stats);
    glActiveTexture(GL_TEXTURE0 + kTexUnitShadow);
    if (shadowsThisCamera_) shadowMap_.bindTexture();
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    drawList(opaque_, false, stats);
    if (groundShadows_) drawGroundShadows(cam, aspect, stats);
    if (cam.clearFlags == CameraClear::Sky) drawSky(camPos, cam.nearClip, cam.farClip, stats);
    drawLines(cam, camPos, stats);
    drawList(transparent_, true, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

bool GlRenderer::renderShadows(const Camera& cam, float aspect, RenderStats& stats) {
    if (groundShadows_ || shadowMode_ == 0 || !sun_ || !sun_->castShadows || sun_->shadowStrength <= 0 || cam.orthographic) return false;
    if (!shadowMap_.ensure(shadowSize_)) return false;
    const Mat4 world = cam.transform().localToWorldMatrix();
    const Vec3 fwd = glm::normalize(Vec3(world[2]));
    const ShadowFit fit = fitShadow(Vec3(world[3]), fwd, std::tan(glm::radians(cam.fieldOfView) * 0.5f), aspect,
                                    cam.nearClip, std::min(atmosphere_->shadowDistance, cam.farClip),
                                    -sun_->transform().forward(), shadowMap_.size());
    frame_.shadowMatrix = fit.textureMatrix;
    // Receivers move along their normal by about a texel so lit faces do not shadow themselves.
    // z: a texel of the map, for the wider filter of soft shadows.
    frame_.shadowParams = Vec4(0, fit.texelWorld * 1.5f, 1.0f / float(shadowMap_.size()), 0);

    shadowMap_.begin();
    shadowProgram_.use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Closed shapes cast with their back faces: half the fill, and the lit front
    // faces cannot shadow themselves. Double-sided (open, thin) art casts from both sides.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    GlShadowMap::offsetFor(false);
    FaceState faces;
    glDisable(GL_BLEND);
    // Casters: inside the light's box, and with a shadow that can reach the view
    // (the caster swept away from the sun across the shadow distance).
    const Frustum lightBox(fit.lightViewProj);
    const Frustum view(shadowReachViewProj(cam, aspect));
    const Vec3 away = -fit.sunDir * (2 * fit.radius);
    for (RenderComponent* c : registry_->list(RenderKind::Mesh)) {
        const auto* r = static_cast<const MeshRenderer*>(c);
        if (!castsShadow(*r, cam)) continue;
        const MeshRenderer::WorldCache& w = r->world();
        if (!lightBox.sees(w.center, w.radius) || !view.seesSwept(w.center, w.center + away, w.radius)) continue;
        if (faces.sides(r->material->doubleSided)) GlShadowMap::offsetFor(!faces.cull);
        faces.winding(w.mirrored);
        const Mat4 m = fit.lightViewProj * w.matrix;
        glUniformMatrix4fv(shadowLightModel_, 1, GL_FALSE, glm::value_ptr(m));
        const Mesh& mesh = meshFor(*r, w);
        mesh.bind();
        glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices().size()), GL_UNSIGNED_INT, nullptr);
        ++stats.shadowDrawCalls;
    }
    shadowMap_.end();
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Back to the scene target.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    return true;
}

Mat4 GlRenderer::shadowReachViewProj(const Camera& cam, float aspect) const {
    const float reach = std::min(atmosphere_->shadowDistance, cam.farClip);
    return glm::perspective(glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.0f)), aspect, std::max(cam.nearClip, 1e-4f),
                            std::max(reach, cam.nearClip * 1.001f)) *
           viewMatrixFor(cam.transform().localToWorldMatrix());
}

bool GlRenderer::targetHasStencil() {
    if (stencilFbo_ == std::int64_t(targetFbo_)) return stencilBits_;
    stencilFbo_ = std::int64_t(targetFbo_);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, targetFbo_ ? GL_STENCIL_ATTACHMENT : GL_STENCIL,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    glGetError();  // a target without a stencil attachment may answer with an error
    stencilBits_ = bits > 0;
    return stencilBits_;
}

void GlRenderer::drawGroundShadows(const Camera& cam, float aspect, RenderStats& stats) {
    // A sun near the horizon would stretch the shadows without end.
    if (cam.orthographic || !sun_ || !sun_->castShadows || sun_->shadowStrength <= 0 || frame_.sunDir.y < 0.1f) return;
    // Without a stencil overlapping shadows would darken twice.
    if (!targetHasStencil()) return;
    const Vec3 toSun(frame_.sunDir);
    // Shadows as far as the map would reach: the view cut off at the shadow distance.
    const Frustum view(shadowReachViewProj(cam, aspect));
    // Raised floors (a podium's top, a flat deck): thin, level receivers a caster may stand over.
    floors_.clear();
    for (RenderComponent* c : registry_->list(RenderKind::Mesh)) {
        const auto* r = static_cast<const MeshRenderer*>(c);
        if (!r->receiveShadows || qualityLevel_ < r->receiveShadowsFromQuality || !drawable(*r, cam)) continue;
        if (r->material->transparent || r->material->unlit) continue;
        const MeshRenderer::WorldCache& w = r->world();
        if (w.boxMax.y - w.boxMin.y < 0.05f) floors_.push_back(&w);
    }
    groundProgram_.use();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_CULL_FACE);
    // Closed casters by the faces turned from the sun, as into the map: the same
    // outline for half the fill. Flattened they show the camera their backs.
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    FaceState faces;
    for (RenderComponent* c : registry_->list(RenderKind::Mesh)) {
        const auto* r = static_cast<const MeshRenderer*>(c);
        if (!castsShadow(*r, cam)) continue;
        const MeshRenderer::WorldCache& w = r->world();
        // The caster and where its shadow falls: the sphere swept down the sun's rays to the ground.
        const float h = std::max(w.center.y + w.radius, 0.0f);
        const Vec3 foot(w.center.x - toSun.x * h / toSun.y, 0.0f, w.center.z - toSun.z * h / toSun.y);
        if (!view.seesSwept(w.center, foot, w.radius)) continue;
        // The shadow lies on the highest floor under the caster's middle, else on the ground;
        // just above it, clear of markings a centimetre over the grass.
        float ground = 0;
        for (const MeshRenderer::WorldCache* f : floors_)
            if (f->boxMax.y > ground && f->boxMax.y < w.center.y && w.center.x >= f->boxMin.x &&
                w.center.x <= f->boxMax.x && w.center.z >= f->boxMin.z && w.center.z <= f->boxMax.z)
                ground = f->boxMax.y;
        glUniform2f(groundPlane_, ground, 0.03f);
        faces.sides(r->material->doubleSided);
        faces.winding(w.mirrored);
        glUniformMatrix4fv(groundModel_, 1, GL_FALSE, glm::value_ptr(w.matrix));
        const Mesh& mesh = meshFor(*r, w);
        mesh.bind();
        glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices().size()), GL_UNSIGNED_INT, nullptr);
        ++stats.shadowDrawCalls;
    }
    glBindVertexArray(0);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

bool GlRenderer::castsShadow(const MeshRenderer& r, const Camera& cam) const {
    return r.castShadows && drawable(r, cam) && !r.material->transparent && !r.material->unlit;
}

bool GlRenderer::drawable(const MeshRenderer& r, const Camera& cam) const {
    if (!r.enabled || !r.mesh || r.mesh->empty() || !r.material || r.minimumQuality > qualityLevel_ ||
        r.maximumQuality < qualityLevel_)
        return false;
    return (cam.cullingMask & (1u << (unsigned(r.gameObject().layer()) & 31u))) != 0;
}

void GlRenderer::setDetailView(const Camera& cam, const Vec3& eye, int viewportHeight) {
    // A thing shows as big as at the reference view (720 pixels high, 60 degrees)
    // from its distance times this.
    constexpr float kReferenceHeight = 720, kReferenceTanHalfFov = 0.57735027f;
    const float pixels = float(std::max(viewportHeight, 1));
    detailEye_ = eye;
    if (cam.orthographic) {
        // The whole view at one scale: as far as a perspective view showing its height.
        detailFixedDistance_ = std::max(cam.orthographicSize, 1e-4f) / kReferenceTanHalfFov * (kReferenceHeight / pixels);
        detailScale_ = 1;
        return;
    }
    detailFixedDistance_ = -1;
    const float tanHalf = std::tan(glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.0f)) * 0.5f);
    detailScale_ = kReferenceHeight / pixels * tanHalf / kReferenceTanHalfFov;
}

const Mesh& GlRenderer::meshFor(const MeshRenderer& r, const MeshRenderer::WorldCache& w) const {
    if (!r.farMesh || r.farMesh->empty()) return *r.mesh;
    // The lowest level takes every far mesh: its pixels are big, and each
    // triangle costs the same however few pixels it covers.
    if (qualityLevel_ == 0) return *r.farMesh;
    const float d = detailFixedDistance_ >= 0 ? detailFixedDistance_ : glm::length(w.center - detailEye_) * detailScale_;
    return d > r.farDistance ? *r.farMesh : *r.mesh;
}

void GlRenderer::collectDraws(const Camera& cam, const Mat4& viewProj, const Vec3& camPos, RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(viewProj);
    const int shadowVariant = shadowsThisCamera_ ? shadowMode_ : 0;
    for (RenderComponent* c : registry_->list(RenderKind::Mesh)) {
        const auto* r = static_cast<const MeshRenderer*>(c);
        if (!drawable(*r, cam)) continue;
        const MeshRenderer::WorldCache& w = r->world();
        if (!frustum.sees(w.center, w.radius)) {
            ++stats.culled;
            continue;
        }
        const Material& m = *r->material;
        DrawItem d;
        d.renderer = r;
        d.mesh = &meshFor(*r, w);
        d.material = &m;
        d.matrix = &w.matrix;
        d.center = w.center;
        d.radius = w.radius;
        d.distance = glm::length(w.center - camPos);
        d.mirrored = w.mirrored;
        d.cutout = m.cutout();
        d.textured = m.texture && qualityLevel_ >= m.textureQuality;
        const bool receives = r->receiveShadows && qualityLevel_ >= r->receiveShadowsFromQuality;
        d.variant = variantOf(!m.unlit, d.textured, receives ? shadowVariant : 0, d.cutout);
        d.receives = receives && !m.unlit;
        (m.transparent ? transparent_ : opaque_).push_back(d);
    }
    // Opaque: cut-outs first, since what they cover (a crowd's stand, a far
    // larger shape whose centre says little of its nearest pixels) then costs
    // nothing; then near to far in 8 m bands so hidden pixels are rejected
    // before shading (worth more than state changes on a software rasterizer);
    // then by program, material and mesh. Transparent: far to near.
    for (DrawItem& d : opaque_) d.band = int(d.distance * 0.125f);
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.cutout != b.cutout) return a.cutout;
        if (a.band != b.band) return a.band < b.band;
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Sends up to four light indices for one mesh. A light counts when its range reaches the bounding
// sphere. points_ is sorted from the camera, so a mesh touched by more than four gets those
// nearest the camera, not nearest itself.
void GlRenderer::chooseLights(const Vec3& center, float radius, SceneProgram& p) {
    int ids[4] = {0, 0, 0, 0};
    int n = 0;
    for (std::size_t i = 0; i < points_.size() && n < 4; ++i)
        if (glm::length(points_[i].position - center) < points_[i].range + radius) ids[n++] = int(i);
    glUniform4i(p.lights, ids[0], ids[1], ids[2], ids[3]);
    glUniform1i(p.lightCount, n);
}

void GlRenderer::drawList(const std::vector<DrawItem>& list, bool transparent, RenderStats& stats) {
    if (list.empty()) return;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    int variant = -1;
    SceneProgram* prog = nullptr;
    const Material* material = nullptr;
    FaceState faces;
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    // Ground shadows fall only on pixels whose surface takes shadows: the others mark the stencil.
    const bool markStencil = groundShadows_ && !transparent && targetHasStencil();
    int stencilRef = -1;
    if (markStencil) {
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    for (const DrawItem& d : list) {
        if (markStencil && int(!d.receives) != stencilRef) {
            stencilRef = int(!d.receives);
            glStencilFunc(GL_ALWAYS, stencilRef, 0xFF);
        }
        if (d.variant != variant) {
            variant = d.variant;
            prog = sceneProgram(variant);
            material = nullptr;
            if (prog) prog->program.use();
        }
        if (!prog) continue;
        if (d.material != material) {
            material = d.material;
            const Material& m = *material;
            const Color c = m.texture && !d.textured ? m.color * m.texture->averageColor() : m.color;
            glUniform4f(prog->color, c.r, c.g, c.b, c.a);
            glUniform4f(prog->emission, m.emission.r, m.emission.g, m.emission.b, 0);
            glUniform4f(prog->texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
            glUniform1f(prog->vertexColors, m.vertexColors ? 1.0f : 0.0f);
            glUniform1f(prog->fog, m.fog ? 1.0f : 0.0f);
            if (prog->alphaClip >= 0) glUniform1f(prog->alphaClip, m.alphaClip);
            if (d.textured) m.texture->bind(minify_);
            faces.sides(m.doubleSided);
        }
        faces.winding(d.mirrored);
        glUniformMatrix4fv(prog->model, 1, GL_FALSE, glm::value_ptr(*d.matrix));
        if (prog->normal >= 0) {
            const glm::mat3 n = glm::inverseTranspose(glm::mat3(*d.matrix));
            glUniformMatrix3fv(prog->normal, 1, GL_FALSE, glm::value_ptr(n));
        }
        if (prog->lights >= 0) chooseLights(d.center, d.radius, *prog);
        else if (prog->lightCount >= 0) glUniform1i(prog->lightCount, 0);
        d.mesh->bind();
        glDrawElements(GL_TRIANGLES, GLsizei(d.mesh->indices().size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += (long long)(d.mesh->triangleCount());
    }
    if (markStencil) glDisable(GL_STENCIL_TEST);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlRenderer::refreshClouds(float cover) {
    // cloudCover_ changes only on a rebuild, so a slow drift adds up until it passes the threshold
    // instead of being missed.
    if (std::abs(cover - cloudCover_) < 0.004f && clouds_) return;
    cloudCover_ = cover;
    // Alpha is the cloud amount: the noise through a soft threshold set by the cover.
    ImageData img = cloudNoise_;
    // With cover 0.6 the ramp runs from 0.4 to 0.7: noise of 0.55 is halfway and ends near alpha
    // 128, 0.4 or less is clear sky. img is a copy, so the source noise survives for the next
    // change.
    const float lo = 1.0f - cover, hi = lo + 0.3f;
    for (std::size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        const float n = float(img.rgba[i]) / 255.0f;
        const float t = std::clamp((n - lo) / (hi - lo), 0.0f, 1.0f);
        img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
        img.rgba[i + 3] = std::uint8_t(t * t * (3 - 2 * t) * 255.0f + 0.5f);
    }
    // An existing texture takes the new picture, so clouds_ remains the same object.
    if (clouds_) clouds_->setImage(std::move(img));
    else clouds_ = Texture::fromImage(std::move(img), TextureFilter::Linear, TextureWrap::Repeat);
}

// Draws the sun's disc and then the dome behind the opaque meshes. Relies on the depth buffer they
// filled and on frame_.sunDir as renderCamera set it.
void GlRenderer::drawSky(const Vec3& camPos, float nearClip, float farClip, RenderStats& stats) {
    const AtmosphereSettings& atm = *atmosphere_;
    // The sun's disc: a small unlit ball far away along the sun direction, before the dome.
    if (sun_ && atm.sunDisk) {
        if (SceneProgram* p = sceneProgram(variantOf(false, false, 0, false))) {
            p->program.use();
            // Just inside the far plane. The ball's size grows with this distance, so in a
            // perspective view the disc looks equally large for any far clip. It writes depth,
            // which keeps the dome from painting over it.
            const float d = farClip * 0.9f;
            const Vec3 dir = Vec3(frame_.sunDir);
            const Mat4 m = glm::scale(glm::translate(Mat4(1.0f), camPos + dir * d), Vec3(d * 0.012f));
            const Color c = Color::lerp(Color(1, 0.97f, 0.86f), sun_->color, 0.3f);
            glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(m));
            glUniform4f(p->color, c.r, c.g, c.b, 1);
            glUniform4f(p->emission, 0, 0, 0, 0);
            glUniform1f(p->vertexColors, 0);
            glUniform1f(p->fog, 0);
            glUniform1i(p->lightCount, 0);
            sunMesh_.bind();
            glDrawElements(GL_TRIANGLES, GLsizei(sunMesh_.indices().size()), GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
    }
    // A clear sky skips the cloud texture: a texture read per pixel is dear on llvmpipe.
    const float cover = std::clamp(atm.cloudCover, 0.0f, 1.0f);
    // Index 1 is the program built with clouds; refreshClouds below makes sure its texture exists
    // before it is bound.
    const SkyProgram& sky = sky_[cover > 0 ? 1 : 0];
    sky.program.use();
    if (cover > 0) {
        refreshClouds(cover);
        glActiveTexture(GL_TEXTURE0 + kTexUnitClouds);
        clouds_->bind();
        glUniform1i(sky.clouds, kTexUnitClouds);
        glActiveTexture(GL_TEXTURE0);
    }
    // Any size between the clip planes: the vertex shader puts the dome on the far plane.
    glUniform1f(sky.radius, (nearClip + farClip) * 0.5f);
    // The dome leaves the depth buffer as it is, and with culling off its triangles show from the
    // inside whatever their winding.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyDome_.bind();
    glDrawElements(GL_TRIANGLES, GLsizei(skyDome_.indices().size()), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Turns each line into a flat ribbon facing the camera, with two vertices per point, and draws the
// ribbons in one call. The geometry depends on the camera position, so it is rebuilt per camera.
void GlRenderer::drawLines(const Camera& cam, const Vec3& camPos, RenderStats& stats) {
    auto& L = lines_;
    L.vertices.clear();
    L.indices.clear();
    bool anyTransparent = false;
    for (RenderComponent* c : registry_->list(RenderKind::Line)) {
        const auto* line = static_cast<const LineRenderer*>(c);
        if (!line->enabled || line->points.size() < 2 || line->width <= 0 || line->color.a <= 0) continue;
        if (!(cam.cullingMask & (1u << (unsigned(line->gameObject().layer()) & 31u)))) continue;
        // The matrix moves the points only; the width is added later in world units, so the
        // object's scale does not thicken the line.
        const Mat4 m = line->useWorldSpace ? Mat4(1.0f) : line->transform().localToWorldMatrix();
        const std::size_t n = line->points.size();
        const std::uint32_t color = line->color.packed();
        anyTransparent = anyTransparent || line->color.a < 1;
        // Lines share one vertex buffer, so the indices of this one start where the previous one
        // ended.
        const auto base = std::uint32_t(L.vertices.size());
        auto at = [&](std::size_t i) { return Vec3(m * Vec4(line->points[i], 1.0f)); };
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 p = at(i);
            // The direction runs from the previous point to the next, which smooths the corners.
            // At an end the index stays in range: with three points the first uses 1 - 0, the
            // middle 2 - 0 and the last 2 - 1.
            Vec3 along = at(std::min(i + 1, n - 1)) - at(i > 0 ? i - 1 : 0);
            // Coinciding points have no direction, and normalizing a zero vector would give NaN.
            if (glm::dot(along, along) < 1e-12f) along = Vec3(1, 0, 0);
            // At right angles to both the line and the view, so the ribbon shows its full width.
            // Looking straight along the line makes this zero; the world's up axis is tried next,
            // and a fixed axis serves vertical lines.
            Vec3 side = glm::cross(along, camPos - p);
            if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, Vec3(0, 1, 0));
            if (glm::dot(side, side) < 1e-12f) side = Vec3(0, 0, 1);
            side = glm::normalize(side) * (line->width * 0.5f);
            L.vertices.push_back({p - side, {0, 1, 0}, {0, 0}, color});
            L.vertices.push_back({p + side, {0, 1, 0}, {1, 0}, color});
        }
        for (std::uint32_t i = 0; i + 1 < std::uint32_t(n); ++i) {
            const std::uint32_t a = base + 2 * i;
            // Two triangles between neighbouring pairs: base 0 and i = 1 give 2, 3, 5 and 2, 5, 4.
            L.indices.insert(L.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    if (L.indices.empty()) return;
    SceneProgram* p = sceneProgram(variantOf(false, false, 0, false));
    if (!p) return;
    p->program.use();
    const Mat4 identity(1.0f);
    glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(identity));
    // White times the vertex colour leaves the line's own colour, so lines of different colours
    // fit in one draw.
    glUniform4f(p->color, 1, 1, 1, 1);
    glUniform4f(p->emission, 0, 0, 0, 0);
    glUniform1f(p->vertexColors, 1);
    glUniform1f(p->fog, 1);
    glUniform1i(p->lightCount, 0);
    glDisable(GL_CULL_FACE);
    // One see-through line switches the whole batch to blending without depth writes; lines with
    // alpha 1 keep their colour under blending.
    if (anyTransparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    glBindVertexArray(L.vao);
    // The vertex array remembers the index buffer but not this binding, which the upload below
    // needs.
    glBindBuffer(GL_ARRAY_BUFFER, L.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(L.vertices.size() * sizeof(Vertex)), L.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(L.indices.size() * sizeof(std::uint32_t)), L.indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(L.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += (long long)(L.indices.size() / 3);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Reads the window's framebuffer, so it should follow render() and come before the buffers are
// swapped, after which GL no longer guarantees the contents.
ImageData GlRenderer::readPixels(int width, int height) const { return readFramebufferRgba(0, width, height); }

}  // namespace engine
