#pragma once
// Sits on an object held by a breakable joint: when the chain gives way it
// raises the shared level-failed flag and logs the force. The match is not
// ended here.
#include "engine/core/script.hpp"

namespace arena {

class ChainBreak : public engine::Script {
protected:
    void onJointBreak(float val) override;
};

}  // namespace arena
