// Lazy uploads of meshes and textures to the live GL context.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// Writes into the vertex array and array buffer bound at the time, so both must be bound first.
// Taking offsets from offsetof keeps the layout right if the fields of Vertex move.
void Mesh::describeVertexLayout() {
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

// Leaves the mesh's vertex array bound for the draw that follows. The generation check decides
// whether GL names must be made, the version check whether data must be sent; a new context needs
// both.
void Mesh::bind() const {
    const std::uint32_t live = GpuResources::liveGeneration();
    if (gpu_.generation != live) {
        // Resetting the slot also sets its version to 0, while version_ counts from 1, so the new
        // buffers get filled below.
        gpu_ = {};  // names of a context that is gone
        GLuint vao = 0, buffers[2] = {0, 0};
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, buffers);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        describeVertexLayout();
        gpu_.generation = live;
        gpu_.names[0] = vao;
        gpu_.names[1] = buffers[0];
        gpu_.names[2] = buffers[1];
    } else {
        glBindVertexArray(gpu_.names[0]);
    }
    if (gpu_.version != version_) {
        ensureVertices();
        glBindBuffer(GL_ARRAY_BUFFER, gpu_.names[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STATIC_DRAW);
        // Reaches the mesh's own index buffer through the vertex array bound above, which holds
        // that binding.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                     GL_STATIC_DRAW);
        gpu_.version = version_;
        // The GL context holds the vertices now; made again if ever needed.
        if (remake_) {
            // Swapping with an empty vector frees the storage, which clear() would keep.
            std::vector<Vertex>().swap(vertices_);
            released_ = true;
        }
    }
}

void Texture::bind(Minify minify) const {
    const std::uint32_t live = GpuResources::liveGeneration();
    if (gpu_.generation != live) {
        gpu_ = {};
        GLuint t = 0;
        glGenTextures(1, &t);
        gpu_.generation = live;
        gpu_.names[0] = t;
    }
    glBindTexture(GL_TEXTURE_2D, gpu_.names[0]);
    const bool mips = filter_ == TextureFilter::Mipmapped;
    const GLint mag = filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Without mipmaps, minification uses the magnification filter, since a mipmap filter on a
    // texture with a single level leaves it incomplete.
    const GLint min = !mips                             ? mag
                      : minify == Minify::Trilinear    ? GL_LINEAR_MIPMAP_LINEAR
                      : minify == Minify::NearestLevel ? GL_LINEAR_MIPMAP_NEAREST
                                                       : GL_NEAREST_MIPMAP_NEAREST;
    // The pixels are current, so at most the minify filter changes. It belongs to the texture
    // object, and minFilter_ remembers it to spare a GL call when callers ask for the same one
    // again.
    if (gpu_.version == version_) {
        if (minFilter_ != min) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        minFilter_ = min;
        return;
    }
    ensurePixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_.width, image_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image_.rgba.data());
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // The GL context holds the picture now; a drawn one is drawn again if ever needed.
    if (draw_) image_ = ImageData{};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    minFilter_ = min;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (mips && lodBias_ != 0) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, lodBias_);
    gpu_.version = version_;
}

bool Texture::uploaded() const {
    // Generation 0 is tested apart, because with no live context an empty slot's 0 would equal
    // liveGeneration().
    return gpu_.generation != 0 && gpu_.generation == GpuResources::liveGeneration() && gpu_.version == version_;
}

void Texture::prepare() const {
    // With a live context, bind does the upload and leaves this texture bound to the active unit;
    // with none, only the pixels are made ready.
    if (GpuResources::liveGeneration() != 0) bind();
    else ensurePixels();
}

}  // namespace engine
