#pragma once
// Starts the object's looping tune once it is made. The tune is synthesised
// on a worker thread with a window open, so the splash's first frame is on
// screen at once instead of waiting the tens of milliseconds the tune takes;
// headless it plays at once, as a source that plays on awake would.
#include <future>

#include "engine/core/script.hpp"

namespace content {

class MusicStart : public engine::Script {
protected:
    void start() override;
    void update() override;

private:
    void playNow();
    std::future<void> making_;
};

}  // namespace content
