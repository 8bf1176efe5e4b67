#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The format of the software renderer's target: blits from it take SDL's fastest blending path.
constexpr uint32_t kFormat = SDL_PIXELFORMAT_ARGB8888;

uint8_t ToByte(float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Texture::~Texture() {
    // A texture of a renderer that is already gone was freed with it.
    if (native_ && nativeGeneration_ == liveGeneration) SDL_DestroyTexture(native_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) {
        Log::Error("texture \"" + name + "\": invalid size");
        return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!t->surface_) {
        Log::Error(std::string("texture \"") + name + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(t->surface_, nullptr, 0);
    t->width_ = width;
    t->height_ = height;
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, std::span<const uint8_t> rgba, std::string name) {
    auto t = Create(width, height, std::move(name));
    if (t) t->SetPixelsRGBA(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kFormat, 0);
    if (!converted) {
        Log::Error(std::string("texture \"") + name + "\": " + SDL_GetError());
        return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    t->surface_ = converted;
    t->width_ = converted->w;
    t->height_ = converted->h;
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const uint8_t> bytes, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error("texture \"" + name + "\" does not decode: " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s, std::move(name));
    SDL_FreeSurface(s);
    return t;
}

void Texture::SetFilterMode(FilterMode f) {
    filter_ = f;
    if (native_ && nativeGeneration_ == liveGeneration) SDL_SetTextureScaleMode(native_, f == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void Texture::SetPixelsRGBA(std::span<const uint8_t> rgba) {
    if (rgba.size() < size_t(width_) * size_t(height_) * 4) {
        Log::Error("texture \"" + name_ + "\": SetPixels needs width * height pixels");
        return;
    }
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4, kFormat, surface_->pixels,
                      surface_->pitch);
    MarkChanged();
}

void Texture::SetPixels(std::span<const Color> pixels) {
    if (pixels.size() < size_t(width_) * size_t(height_)) {
        Log::Error("texture \"" + name_ + "\": SetPixels needs width * height pixels");
        return;
    }
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels[size_t(y) * size_t(width_) + size_t(x)];
            row[x] = uint32_t(ToByte(c.a)) << 24 | uint32_t(ToByte(c.r)) << 16 | uint32_t(ToByte(c.g)) << 8 |
                     uint32_t(ToByte(c.b));
        }
    }
    MarkChanged();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
    uint32_t p = row[x];
    return Color::FromBytes(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
}

void Texture::MarkChanged() { nativeStale_ = native_ != nullptr; }

SDL_Texture* Texture::Native(SDL_Renderer* renderer, uint32_t generation) {
    if (!renderer) return nullptr;
    if (native_ && nativeGeneration_ != generation) native_ = nullptr;  // freed with its renderer
    if (!native_) {
        native_ = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!native_) {
            Log::Error("texture \"" + name_ + "\": " + SDL_GetError());
            return nullptr;
        }
        nativeGeneration_ = generation;
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(native_, filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        nativeStale_ = true;
    }
    if (nativeStale_) {
        SDL_UpdateTexture(native_, nullptr, surface_->pixels, surface_->pitch);
        nativeStale_ = false;
    }
    return native_;
}

}  // namespace engine
