#pragma once
// The cross-promotion store: one manager for the whole process holds the
// promotion records and fills each with what it downloads (show status,
// picture, link). Panels in any scene read the same records.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class Texture;
}

class cpManager : public engine::Script {
public:
    struct Links {
        std::string name;       // a label; nothing reads it
        std::string TextUrl;    // its body is the address a tap opens
        std::string statusUrl;  // its body is the show status
        std::string ImageUrl;   // the promotion picture (PNG or JPEG)
        // Filled at run time, each at most once, by the first successful request.
        std::optional<std::string> Link;
        std::optional<std::string> shouldShow;
        std::shared_ptr<const engine::Texture> CpTexture;
    };

    // Promotion pictures come from outside: larger ones are refused from
    // their header, before they are decoded, and the panel stays hidden.
    static constexpr int kMaxPictureSide = 2048;  // pixels, each way

    static inline engine::Ref<cpManager> instance;
    std::vector<Links> _links;

    void awake() override;
    void start() override;

    engine::Routine GetShowStatus();
    engine::Routine GetTexture();
    engine::Routine GetText();
    void loadScene(const std::string& sceneToLoad);
};
