/*
 * Tracks which GL context is live and holds the object names waiting to be deleted. release() only
 * queues names, so it needs no GL context and may run on another thread; collect() makes the GL
 * calls. The mutex is not recursive, so code holding it must not call another of these methods.
 */
#include "engine/render/gpu_resources.hpp"

#include <GL/gl.h>
#include <GL/glext.h>

#include <mutex>

namespace engine {
namespace {

struct Pending {
    GpuResources::Kind kind;
    std::uint32_t name;
};

// Process-wide because meshes and textures may outlive any one Application
// (art caches); the lock covers a mesh freed on another thread.
struct State {
    std::mutex mutex;
    std::uint32_t live = 0;
    std::uint32_t counter = 0;
    std::vector<Pending> pending;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::uint32_t GpuResources::liveGeneration() {
    std::lock_guard lock(state().mutex);
    return state().live;
}

std::uint32_t GpuResources::beginGeneration() {
    std::lock_guard lock(state().mutex);
    // Counting up before use makes the first generation 1 and keeps 0 free to mean none. Numbers
    // are not reused after endGeneration(), so old slots stay recognisable.
    state().live = ++state().counter;
    state().pending.clear();
    return state().live;
}

void GpuResources::endGeneration() {
    std::lock_guard lock(state().mutex);
    state().live = 0;
    state().pending.clear();  // the context takes its objects with it
}

void GpuResources::release(GpuSlot& slot, Kind k0, Kind k1, Kind k2) {
    if (slot.generation != 0) {
        std::lock_guard lock(state().mutex);
        // Names from an older context are dropped, not queued, because the same number may now
        // belong to a different object.
        if (slot.generation == state().live) {
            const Kind kinds[3] = {k0, k1, k2};
            for (int i = 0; i < 3; ++i)
                if (slot.names[i]) state().pending.push_back({kinds[i], slot.names[i]});
        }
    }
    slot = {};
}

void GpuResources::collect() {
    std::vector<Pending> batch;
    {
        // The lock covers only the swap, so a release() on another thread does not wait for the GL
        // deletions.
        std::lock_guard lock(state().mutex);
        batch.swap(state().pending);
    }
    for (const Pending& p : batch) {
        const GLuint n = p.name;
        switch (p.kind) {
            case Kind::Buffer: glDeleteBuffers(1, &n); break;
            case Kind::VertexArray: glDeleteVertexArrays(1, &n); break;
            case Kind::Texture: glDeleteTextures(1, &n); break;
        }
    }
}

std::size_t GpuResources::pendingCount() {
    std::lock_guard lock(state().mutex);
    return state().pending.size();
}

}  // namespace engine
