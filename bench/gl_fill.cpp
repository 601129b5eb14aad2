// What the GL driver charges for pixels alone, whatever the game draws: the
// time of a 1280x720 frame that clears, presents and fills the whole view once
// with one full-screen quad of each kind of surface the scene shader makes.
// On a software rasterizer this is the floor under every frame of the game.
//
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ./gl_fill [--frames N]
//
// bench-links: cf_engine_render
#include <cstring>

#include "gl_fill_layer.hpp"

using namespace bench::fill;

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    int frames = 200;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: gl_fill [--frames N]\n");
            return 2;
        }
    }
    SDL_Window* window = openFillWindow();
    if (!window) return 1;
    std::printf("gl_fill: %dx%d, %s, LP_NUM_THREADS=%s\n", kWidth, kHeight, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                std::getenv("LP_NUM_THREADS"));

    program(kLayers[0]);
    const double base = frameMs(window, frames, 0);
    std::printf("clear and present: %.2f ms a frame\n", base);
    for (const Layer& layer : kLayers) {
        program(layer);
        if (layer.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        const double one = frameMs(window, frames, 1), four = frameMs(window, frames, 4);
        std::printf("%s: %.2f ms a full-screen layer (one layer: %.2f ms a frame, %.0f fps at most)\n", layer.name,
                    (four - base) / 4, one, 1000 / one);
    }
    return 0;
}
