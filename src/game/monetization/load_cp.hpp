#pragma once
// One promotion panel: shows the picture of record CpID of the cross-promotion
// store and opens that record's link when tapped.
#include <optional>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/script.hpp"

namespace engine {
class RawImage;
}

class LoadCp : public engine::Script {
public:
    int CpID = 0;
    // Its object also carries the panel's button (tap: OpenLink) and a first
    // child the scene keeps inactive until a picture is there.
    engine::Ref<engine::RawImage> YourRawImage;
    std::string link;

    void start() override;

    engine::Routine GetTextureOnline();
    engine::Routine GetTextOnline();
    void OpenLink();

    // The address OpenLink hands to the platform: the link without surrounding
    // white space, only when it is a plain http(s) address of sane length.
    static std::optional<std::string> openableAddress(const std::optional<std::string>& link);

private:
    void showPicture();
};
