#pragma once
// The floor under every frame on a software rasterizer: a 1280x720 frame that
// clears, fills the whole view with one full-screen quad of a given surface
// and presents, in a hidden window and GL context of its own. gl_fill prints
// each surface's cost; render_frame measures the match view against the
// "texture and a shadow-map compare" frame in the same run.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench::fill {


constexpr int kWidth = 1280, kHeight = 720;

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec4 vColor;
out vec2 vUV;
out vec3 vShadow;
void main() {
    vColor = vec4(aPosition * 0.5 + 0.5, 0.5, 0.6);
    vUV = aPosition * 8.0;
    vShadow = vec3(aPosition * 0.5 + 0.5, 0.5);
    gl_Position = vec4(aPosition, 0.5, 1.0);
}
)";

struct Layer {
    const char* name;
    const char* fragment;  // body of main(), writing fragColor
    bool blend;
};

const Layer kLayers[] = {
    {"flat colour", "fragColor = vColor;", false},
    {"flat colour, blended", "fragColor = vColor;", true},
    {"texture (bilinear, nearest mip)", "fragColor = vColor * texture(uTexture, vUV);", false},
    {"texture and a shadow-map compare", "fragColor = vColor * texture(uTexture, vUV) * texture(uShadow, vShadow);", false},
};

inline GLuint compile(GLenum type, const std::string& source) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "gl_fill: shader: %s\n", log);
        std::exit(1);
    }
    return s;
}

inline GLuint program(const Layer& layer) {
    const std::string fragment = std::string("#version 330 core\nin vec4 vColor;\nin vec2 vUV;\nin vec3 vShadow;\n") +
                                 "uniform sampler2D uTexture;\nuniform sampler2DShadow uShadow;\n" +
                                 "layout(location = 0) out vec4 fragColor;\nvoid main() { " + layer.fragment + " }\n";
    const GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(p);
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(p, "uShadow"), 1);
    return p;
}

inline void makeTextures() {
    // A noisy 512x512 picture, mipmapped and read like the game's grass.
    std::vector<unsigned> noise(512 * 512);
    unsigned x = 12345;
    for (unsigned& v : noise) v = (x = x * 1664525u + 1013904223u) | 0xFF000000u;
    GLuint t[2];
    glGenTextures(2, t);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, noise.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A 1024 depth map compared per pixel, as the medium level's hard shadows.
    std::vector<unsigned short> depth(1024 * 1024, 40000);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, t[1]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1024, 1024, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depth.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
}

// Median milliseconds of a frame that clears, draws `draws` quads and presents.
inline double frameMs(SDL_Window* window, int frames, int draws) {
    std::vector<double> each;
    for (int f = 0; f < frames + 10; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int d = 0; d < draws; ++d) glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
        glFinish();
        if (f >= 10) each.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(each.begin(), each.end());
    return each[each.size() / 2] * 1000;
}

// The shadowed-layer surface: what a textured, shadowed pitch costs a pixel.
inline const Layer& shadowedLayer() { return kLayers[3]; }

// A hidden window with a GL 3.3 core context, the quad and the textures
// bound, depth test on; null (the reason on stderr) without one.
inline SDL_Window* openFillWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "fill: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("gl_fill", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) {
        std::fprintf(stderr, "fill: no GL context: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);
    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    makeTextures();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // every layer passes, as when nothing hides it
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return window;
}

// Median milliseconds of the frame with one layer of `layer`.
inline double layerFrameMs(SDL_Window* window, const Layer& layer, int frames) {
    program(layer);
    if (layer.blend) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    return frameMs(window, frames, 1);
}

}  // namespace bench::fill
