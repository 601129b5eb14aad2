#include "game/monetization/cp_manager.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/scene.hpp"
#include "engine/net/http_client.hpp"
#include "engine/net/reply_excerpt.hpp"
#include "engine/render/texture.hpp"

void cpManager::awake() {
    if (instance && instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    instance = this;
    engine::dontDestroyOnLoad(gameObject());
}

void cpManager::start() {
    if (instance.get() != this) return;  // a later copy on its way out fetches nothing
    startRoutine(GetShowStatus());
    startRoutine(GetTexture());
    startRoutine(GetText());
}

// Each chain walks the records one request at a time; the three chains run
// side by side. A transport failure leaves the field as it was. Bodies come
// from outside: the log quotes only their start.
engine::Routine cpManager::GetShowStatus() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        auto request = engine::HttpClient::current().get(_links[i].statusUrl);
        co_await request;
        if (!request->transferred()) continue;
        engine::Debug::log(engine::replyExcerpt(request->body));
        _links[i].shouldShow = request->body;
    }
}

engine::Routine cpManager::GetTexture() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        auto request = engine::HttpClient::current().getImage(_links[i].ImageUrl, kMaxPictureSide);
        co_await request;
        if (!request->transferred() || !request->image) continue;
        _links[i].CpTexture = engine::Texture::fromImage(*request->image);
    }
}

engine::Routine cpManager::GetText() {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        auto request = engine::HttpClient::current().get(_links[i].TextUrl);
        co_await request;
        if (!request->transferred()) continue;
        engine::Debug::log(engine::replyExcerpt(request->body));
        _links[i].Link = request->body;
    }
}

void cpManager::loadScene(const std::string& sceneToLoad) { engine::SceneManager::loadScene(sceneToLoad); }
