#pragma once
// Tells whether the frame about to be drawn would put on screen exactly the
// picture the last presented one did, so the renderer can leave the screen
// as it is: a menu that waits for a tap then costs almost nothing a frame.
//
// It holds only for frames the cameras add nothing new to: no mesh or line
// that a window camera could draw, no sky, no render into a texture due, and
// no new view asked of a camera that is redrawn on request (whose last view
// is on screen). Then the pixels follow from the cameras and the UI lists,
// which are compared whole (vertices, indices, runs, each texture and its
// version). A frame is drawn anyway once `refreshSeconds` have passed since
// the last one, so a window uncovered without a compositor is mended soon.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/ui_batch.hpp"

namespace engine {

class RenderRegistry;
class Texture;

class UnchangedFrame {
public:
    struct Frame {
        const RenderRegistry* registry = nullptr;
        const UiBatch* ui[2] = {nullptr, nullptr};
        int framebufferWidth = 0, framebufferHeight = 0;
        int screenWidth = 0, screenHeight = 0;
        std::uint64_t gpuGeneration = 0;    // a new GL context holds nothing of the old picture
        std::uint64_t qualityVersion = 0;
    };

    float refreshSeconds = 0.5f;

    // True when `frame` would repeat the last presented picture (now: real seconds).
    bool repeats(const Frame& frame, double now) const;
    // Records the frame just presented.
    void presented(const Frame& frame, double now);
    // The next frame is drawn whatever it holds.
    void forget() { valid_ = false; }

private:
    struct CameraClearing {
        CameraClear clear;
        Color color;
        ViewportRect viewport;
        float depth;
        bool operator==(const CameraClearing&) const = default;
    };
    struct Run {
        const Texture* texture;
        std::uint64_t version;
        UiRect clip;
        bool clipped;
        std::uint32_t firstIndex, indexCount;
        bool operator==(const Run&) const = default;
    };
    struct Picture {
        std::vector<UiVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Run> runs;
        // Kept alive so no later texture can take a recorded one's address.
        std::vector<std::shared_ptr<const Texture>> textures;
    };

    // False when a camera would put anything new on screen.
    static bool nothingNewFromCameras(const RenderRegistry& registry, std::vector<CameraClearing>* out);
    static bool same(const Picture& p, const UiBatch* batch);
    static void record(Picture& p, const UiBatch* batch);

    bool valid_ = false;
    double at_ = 0;
    Frame last_;
    std::vector<CameraClearing> cameras_;
    Picture pictures_[2];
};

}  // namespace engine
