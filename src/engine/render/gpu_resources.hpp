#pragma once
// GL object names that meshes and textures keep for their uploaded copy.
// The GL context may come and go (window closed, tests opening a fresh one):
// each live context has a generation number, and names made under an older
// generation are simply forgotten. Names freed while their context lives are
// queued and deleted by the renderer at its next frame, on the GL thread.
#include <cstdint>
#include <vector>

namespace engine {

struct GpuSlot {
    std::uint32_t generation = 0;  // context that made these names; 0: not uploaded
    std::uint32_t names[3] = {0, 0, 0};
    std::uint64_t version = 0;     // data version that was uploaded
};

class GpuResources {
public:
    enum class Kind : std::uint8_t { Buffer, VertexArray, Texture };

    static std::uint32_t liveGeneration();   // 0 when no context is live
    static std::uint32_t beginGeneration();  // a new context is current: returns its number
    static void endGeneration();             // the live context is about to go

    // Queues the slot's names (of one kind each) for deletion if their context lives, and empties it.
    static void release(GpuSlot& slot, Kind k0, Kind k1 = Kind::Buffer, Kind k2 = Kind::Buffer);
    // Deletes what was queued; call with the live context current.
    static void collect();
    static std::size_t pendingCount();
};

}  // namespace engine
