#pragma once
// The active canvases of the running Application, in arrival order.
// Owned by the EventSystem; canvases hold a weak view so that they may
// outlive it.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Canvas;

class CanvasRegistry : public std::enable_shared_from_this<CanvasRegistry> {
public:
    std::uint64_t add(Canvas& c);  // returns the arrival number
    void remove(Canvas& c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Active, enabled root canvases, back to front (see canvas.hpp).
    std::vector<Canvas*> drawOrder() const;

private:
    std::vector<Canvas*> canvases_;
    std::uint64_t next_ = 0;
};

}  // namespace engine
