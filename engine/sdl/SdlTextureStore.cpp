// SdlTextureStore: entries are keyed by the image's handle; the weak reference tells whether the
// handle at an address is still the image the texture was made from.
#include "engine/sdl/SdlTextureStore.h"

#include "engine/base/Log.h"
#include "engine/sdl/SdlImageLoader.h"

namespace engine {

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : renderer_(renderer) {
}

SdlTextureStore::~SdlTextureStore() {
    for (auto& [key, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* SdlTextureStore::getTexture(const Texture& texture) {
    const void* const key = texture.handle.get();
    if (key == nullptr) {
        return nullptr;
    }
    if (const auto found = textures_.find(key); found != textures_.end()) {
        if (!found->second.image.expired()) {
            return found->second.texture;
        }
        SDL_DestroyTexture(found->second.texture);
        textures_.erase(found);
    }
    SDL_Surface* const surface = SdlImageLoader::surfaceOf(texture);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* const made = SDL_CreateTextureFromSurface(renderer_, surface);
    if (made == nullptr) {
        log("image: cannot draw %s: %s", texture.fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    textures_[key] = Entry{.image = texture.handle, .texture = made};
    return made;
}

void SdlTextureStore::dropReleased() {
    std::erase_if(textures_, [](auto& entry) {
        if (!entry.second.image.expired()) {
            return false;
        }
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

} // namespace engine
