/*
 * Fills one promotion panel from the record that cpManager shares between scenes. At start it uses
 * what the record already holds and requests only the missing parts, writing the results back so
 * later panels find them. The picture stays hidden until a texture exists, and a tap reads the
 * link from the record.
 */
#include "game/monetization/load_cp.hpp"

#include <optional>

#include "engine/core/application.hpp"
#include "engine/core/debug.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/reply_excerpt.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/monetization/cp_manager.hpp"

namespace {
// Needs cpManager::instance to be set already. at() throws for an index past the list, and a
// negative id becomes a huge index that throws too.
cpManager::Links& record(int id) { return cpManager::instance->_links.at(std::size_t(id)); }
}  // namespace

void LoadCp::start() {
    YourRawImage->enabled = false;
    cpManager::Links& rec = record(CpID);
    if (rec.CpTexture) showPicture();
    else startRoutine(GetTextureOnline());
    if (rec.Link) link = *rec.Link;
    else startRoutine(GetTextOnline());
}

// Call only once the record has its texture; both callers make sure of that. The button and the
// child object are optional.
void LoadCp::showPicture() {
    YourRawImage->texture = record(CpID).CpTexture;
    YourRawImage->enabled = true;
    if (auto* button = YourRawImage->gameObject().get<engine::Button>()) button->interactable = true;
    engine::Transform& t = YourRawImage->transform();
    if (t.childCount() > 0) t.child(0).gameObject().setActive(true);
}

engine::Routine LoadCp::GetTextureOnline() {
    auto request = engine::HttpClient::current().getImage(record(CpID).ImageUrl, cpManager::kMaxPictureSide);
    co_await request;
    // A failed transfer or an unreadable picture leaves the record empty and the panel hidden; the
    // next panel to start with this record asks again.
    if (!request->transferred() || !request->image) co_return;
    record(CpID).CpTexture = engine::Texture::fromImage(*request->image);
    showPicture();
}

engine::Routine LoadCp::GetTextOnline() {
    auto request = engine::HttpClient::current().get(record(CpID).TextUrl);
    co_await request;
    if (!request->transferred()) co_return;
    engine::Debug::log(engine::replyExcerpt(request->body));
    record(CpID).Link = request->body;
}

std::optional<std::string> LoadCp::openableAddress(const std::optional<std::string>& link) {
    if (!link) return std::nullopt;
    const std::string& s = *link;
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = s.find_last_not_of(" \t\r\n");
    // Both ends are inclusive positions, hence the + 1: for " abc" and a newline, first is 1, last
    // is 3 and three characters are kept.
    std::string address = s.substr(first, last - first + 1);
    constexpr std::size_t kMaxLength = 2048;
    if (address.size() > kMaxLength) return std::nullopt;
    // rfind from position 0 can match only at the very start, so this is a prefix test; it is
    // case-sensitive.
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return std::nullopt;
    // Unsigned, so bytes above 0x7f do not turn negative and count as control characters where
    // char is signed.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    return address;
}

void LoadCp::OpenLink() {
    // Read at tap time, so a link that arrived after start() counts, whichever download brought
    // it.
    const std::optional<std::string>& rec = record(CpID).Link;
    engine::Debug::log("link is " + engine::replyExcerpt(rec.value_or("")));  // the server's text: quoted short
    // What the server sent stays in the record; only a plain web address is
    // handed on, so an error page or an unset link opens nothing.
    if (auto address = openableAddress(rec)) engine::Application::openURL(*address);
    else engine::Debug::logWarning("promotion link is not a web address; not opened");
}
