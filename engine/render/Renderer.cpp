#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
uint32_t nextGeneration = 1;

Uint8 Byte(float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// An SDL_RWops that writes into a growing byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->hidden.unknown.data2 = nullptr;  // position, as an integer in the pointer
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        Sint64 pos = Sint64(reinterpret_cast<intptr_t>(c->hidden.unknown.data2));
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? pos : Sint64(v->size());
        Sint64 next = base + offset;
        if (next < 0) return SDL_SetError("seek before the start");
        c->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(next));
        return next;
    };
    rw->read = [](SDL_RWops* c, void* ptr, size_t size, size_t n) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        size_t pos = size_t(reinterpret_cast<intptr_t>(c->hidden.unknown.data2));
        if (size == 0 || pos >= v->size()) return 0;
        size_t count = std::min(n, (v->size() - pos) / size);
        std::memcpy(ptr, v->data() + pos, count * size);
        c->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(pos + count * size));
        return count;
    };
    rw->write = [](SDL_RWops* c, const void* ptr, size_t size, size_t n) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        size_t pos = size_t(reinterpret_cast<intptr_t>(c->hidden.unknown.data2));
        size_t bytes = size * n;
        if (v->size() < pos + bytes) v->resize(pos + bytes);
        std::memcpy(v->data() + pos, ptr, bytes);
        c->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(pos + bytes));
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

std::vector<uint8_t> EncodePNG(SDL_Surface* s) {
    std::vector<uint8_t> out;
    if (!s) return out;
    SDL_RWops* rw = VectorWriter(&out);
    if (!rw || IMG_SavePNG_RW(s, rw, 1) != 0) {
        Log::Error(std::string("PNG encoding failed: ") + IMG_GetError());
        out.clear();
    }
    return out;
}
}  // namespace

Renderer::Renderer() : batch_(std::make_unique<RenderBatch>()) {}
Renderer::~Renderer() = default;

const RenderStats& Renderer::stats() const { return batch_->stats; }

Renderer& Renderer::Get() {
    static Renderer instance;
    return instance;
}

bool Renderer::Adopt(SDL_Renderer* r) {
    renderer_ = r;
    generation_ = nextGeneration++;
    Texture::liveGeneration = generation_;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    // Measured with bench/render_bench (10,000 32-pixel sprites): SDL 2.26's software renderer rasterises
    // geometry triangle by triangle (~250 ms a frame) but blits copies (~15 ms), so unrotated sprites go as
    // copies there; GPU renderers take the whole run in one geometry call.
    quadPath_ = software_ ? QuadPath::Copy : QuadPath::Geometry;
    surfaceBlits_ = true;
    turnedBlits_ = true;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
    System::Add(this);
    return true;
}

namespace {
// The driver behind an OpenGL renderer, as GL_RENDERER names it ("llvmpipe (LLVM 15.0.6, 256 bits)").
std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01) : nullptr;  // GL_RENDERER
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool RasterisesOnProcessor(const SDL_RendererInfo& info, const std::string& glRenderer) {
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0) return true;
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(name) != std::string::npos) return true;
    return false;
}
}  // namespace

// Linux without a DRM render node has no GPU to draw with: any OpenGL there rasterises on the processor, and
// loading it only to learn that costs tens of milliseconds and megabytes.
static bool NoGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}

bool Renderer::InitWindow(SDL_Window* window, bool vsync, WindowPath path) {
    Shutdown();
    if (path == WindowPath::Auto && NoGpuDevice()) {
        Log::Info("render: no GPU device; frames composed on our surface");
        path = WindowPath::Composed;
    }
    // SDL leaves batching off when a backend is named through hints; ask for it explicitly.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A software renderer draws on the window's surface, which SDL would otherwise back by an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (path == WindowPath::Composed) flags = SDL_RENDERER_SOFTWARE;  // the presenter needs nothing more
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); using the software one");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (!r) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    window_ = window;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const std::string gl = std::strncmp(info.name, "opengl", 6) == 0 ? GlRendererString() : "";
    windowRendererName_ = gl.empty() ? info.name : std::string(info.name) + " (" + gl + ")";
    const bool composed = path == WindowPath::Composed || (path == WindowPath::Auto && RasterisesOnProcessor(info, gl));
    Log::Info("render: window renderer " + windowRendererName_ + (composed ? ", frames composed on our surface" : ""));
    if (!composed) {
        // A software presenter's vsync is a promise SDL cannot keep; a GPU's is checked by the application.
        presentWaits_ = vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        return Adopt(r);
    }
    // Shown through SDL's software renderer on the window's own surface: one copy into the window's buffer and
    // one put to the display, where OpenGL on a software rasteriser would wake a dozen threads to draw a quad.
    SDL_DestroyRenderer(r);
    presenter_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!presenter_) {
        Log::Error(std::string("cannot create the window's software renderer: ") + SDL_GetError());
        return false;
    }
    presentWaits_ = false;  // the composed frame is paced by the application
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(presenter_, &w, &h);
    if (!MakeSurface(w, h) || !MakeStream()) {
        Shutdown();
        return false;
    }
    return true;
}

bool Renderer::MakeSurface(int w, int h) {
    if (renderer_) {
        System::Remove(this);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!r) {
        Log::Error(std::string("cannot create the frame's software renderer: ") + SDL_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    return Adopt(r);
}

bool Renderer::MakeStream() {
    if (stream_) SDL_DestroyTexture(stream_);
    shown_ = false;
    stream_ =
        SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface_->w, surface_->h);
    if (!stream_) {
        Log::Error(std::string("cannot create the window's frame texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);  // the frame is opaque: a copy, not a blend
    return true;
}

bool Renderer::InitHeadless(int w, int h) {
    Shutdown();
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    return MakeSurface(w, h);
}

void Renderer::Shutdown() {
    clear_.Start(nullptr, 0);
    if (renderer_) {
        System::Remove(this);
        SDL_DestroyRenderer(renderer_);  // frees every texture copy made for it
    }
    renderer_ = nullptr;
    Texture::liveGeneration = 0;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (presenter_) SDL_DestroyRenderer(presenter_);  // and the stream with it
    presenter_ = nullptr;
    stream_ = nullptr;
    shown_ = false;
    window_ = nullptr;
    windowRendererName_.clear();
    presentWaits_ = false;
    width_ = height_ = 0;
}

bool Renderer::Resize(int w, int h) {
    if (!renderer_) return false;
    if (presenter_) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(presenter_, &ow, &oh);
        if (ow == width_ && oh == height_) return true;
        return MakeSurface(ow, oh) && MakeStream();
    }
    if (headless()) {
        if (w == width_ && h == height_) return true;
        return InitHeadless(w, h);
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    width_ = ow;
    height_ = oh;
    Screen::SetSize(ow, oh);
    return true;
}

void Renderer::BeginFrame() {
    if (!renderer_) return;
    // On our own surface SDL's copies of pictures are second copies in memory: those unused for two seconds go.
    if (++Texture::nativeFrame % 60 == 0) {
        if (composed()) Texture::ReleaseIdleNatives(120);
        // Pictures nothing has drawn from in two seconds (a screen not open, a background kept stretched).
        Texture::ReleaseUnread(120);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    Color bg = Color::black();
    if (Camera* cam = Camera::main()) bg = cam->backgroundColor;
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    if (surfaceBlits_ && surface_) {
        // Cleared by the world pass, which spares the rows an opaque background covers, or by the first reader.
        SDL_RenderFlush(renderer_);
        clear_.Start(surface_, 0xFF000000u | uint32_t(Byte(bg.r)) << 16 | uint32_t(Byte(bg.g)) << 8 | Byte(bg.b));
        return;
    }
    SDL_RenderClear(renderer_);
}

void Renderer::FinishClear() { clear_.Finish(); }

void Renderer::Present() {
    FinishClear();
    if (!renderer_) return;
    if (presenter_) return PresentComposed();
    SDL_RenderPresent(renderer_);
    windowDrawCalls_ = batch_->stats.drawCalls + uiDrawCalls;
}

void Renderer::PresentComposed() {
    SDL_RenderFlush(renderer_);
    // The stream's own pixels hold the frame on screen (the software presenter hands them out as they are): a
    // frame the same as that one (a still menu between two steps of a slow scroll) is not sent again.
    void* streamPixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(stream_, nullptr, &streamPixels, &pitch) != 0) {
        SDL_UpdateTexture(stream_, nullptr, surface_->pixels, surface_->pitch);
    } else {
        const size_t rowBytes = size_t(surface_->w) * 4;
        bool same = shown_ && pitch == surface_->pitch;
        if (same) same = std::memcmp(streamPixels, surface_->pixels, rowBytes * size_t(surface_->h)) == 0;
        if (!same)
            for (int y = 0; y < surface_->h; ++y)
                std::memcpy(static_cast<uint8_t*>(streamPixels) + y * pitch,
                            static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, rowBytes);
        SDL_UnlockTexture(stream_);
        if (same) {
            ++framesUnchanged_;
            windowDrawCalls_ = 0;
            return;
        }
    }
    shown_ = true;
    SDL_RenderCopy(presenter_, stream_, nullptr, nullptr);
    SDL_RenderPresent(presenter_);
    windowDrawCalls_ = 1;
}

void Renderer::Reshow() { shown_ = false; }

size_t Renderer::frameBytes() const {
    const size_t frame = surface_ ? size_t(surface_->h) * size_t(surface_->pitch) : 0;
    return frame + (stream_ ? frame : 0);
}

size_t Renderer::worldKeptBytes() const { return batch_->keptBytes(); }

void Renderer::OutputSize(int* w, int* h) const {
    *w = width_, *h = height_;
    if (SDL_Renderer* window = presenter_ ? presenter_ : surface_ ? nullptr : renderer_)
        SDL_GetRendererOutputSize(window, w, h);
}

void Renderer::Render() {
    if (!renderer_) return;
    Camera* cam = Camera::main();
    if (!cam) return FinishClear();
    DrawWorld(*cam, width_, height_);
}

void Renderer::SortRegistry() {
    auto& list = Renderable::registry();
    bool sorted = true;
    for (size_t i = 1; i < list.size() && sorted; ++i) sorted = list[i - 1]->sortKey() < list[i]->sortKey();
    if (sorted) return;
    std::sort(list.begin(), list.end(), [](Renderable* a, Renderable* b) { return a->sortKey() < b->sortKey(); });
    for (size_t i = 0; i < list.size(); ++i) list[i]->index_ = int(i);
}

SDL_Surface* Renderer::blitSurface() const {
    return surfaceBlits_ && surface_ && renderer_ && !SDL_GetRenderTarget(renderer_) ? surface_ : nullptr;
}

void Renderer::DrawWorld(const Camera& camera, int w, int h) {
    if (!renderer_) return;
    SortRegistry();
    // Blits go to the headless surface only when it is the target (not while drawing into a texture).
    SDL_Surface* target = surface_ && !SDL_GetRenderTarget(renderer_) ? surface_ : nullptr;
    if (!target) FinishClear();  // drawing elsewhere: the frame is as it should be meanwhile
    batch_->Begin(renderer_, generation_, camera, w, h, quadPath_, surfaceBlits_ ? target : nullptr,
                  turnedBlits_ ? target : nullptr, &clear_);
    masks_.clear();
    for (SpriteMask* m : SpriteMask::allMasks()) {
        Rect r = m->bounds();
        SDL_FPoint a = batch_->ToPixel(r.xMin(), r.yMax()), b = batch_->ToPixel(r.xMax(), r.yMin());
        int x0 = int(std::floor(a.x)), y0 = int(std::floor(a.y)), x1 = int(std::ceil(b.x)), y1 = int(std::ceil(b.y));
        masks_.push_back({m, x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
    }
    auto& list = Renderable::registry();
    for (size_t i = 0; i < list.size(); ++i) {
        Renderable* r = list[i];
        if (!r->sceneObject()->activeInHierarchy()) continue;
        if (r->maskInteraction == SpriteMaskInteraction::None) {
            batch_->SetClip(nullptr);
            r->Draw(*batch_);
            continue;
        }
        const MaskClip* clip = nullptr;
        for (const MaskClip& m : masks_)
            if (m.mask->AppliesTo(*r)) {
                clip = &m;
                break;
            }
        if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
            if (!clip || clip->w == 0 || clip->h == 0) continue;
            SDL_Rect inside{clip->x, clip->y, clip->w, clip->h};
            batch_->SetClip(&inside);
            r->Draw(*batch_);
        } else if (!clip) {
            batch_->SetClip(nullptr);
            r->Draw(*batch_);
        } else {
            // Outside a rectangle: the bands above, below, left and right of it.
            const SDL_Rect m{clip->x, clip->y, clip->w, clip->h};
            const SDL_Rect bands[4] = {{0, 0, w, m.y},
                                       {0, m.y + m.h, w, h - (m.y + m.h)},
                                       {0, m.y, m.x, m.h},
                                       {m.x + m.w, m.y, w - (m.x + m.w), m.h}};
            for (const SDL_Rect& band : bands) {
                if (band.w <= 0 || band.h <= 0) continue;
                batch_->SetClip(&band);
                r->Draw(*batch_);
            }
        }
    }
    batch_->End();
}

void Renderer::UpdateVisibility() {
    Camera* cam = Camera::main();
    Rect view = cam ? cam->worldRect() : Rect{};
    changes_.clear();
    for (Renderable* r : Renderable::registry()) {
        bool vis = cam && r->sceneObject()->activeInHierarchy() && r->bounds().Overlaps(view);
        if (vis != r->visible_) {
            r->visible_ = vis;
            changes_.push_back({r, vis});
        }
    }
    // Hooks may create, destroy or disable renderers: dispatch after the pass.
    for (size_t i = 0; i < changes_.size(); ++i) {
        Renderable* r = changes_[i].renderer.get();
        if (!r) continue;
        SceneObject* obj = r->sceneObject();
        Ref<SceneObject> alive(obj);
        for (size_t c = 0; alive && c < obj->components().size(); ++c) {
            Component* comp = obj->components()[c].get();
            if (changes_[i].visible)
                comp->OnBecameVisible();
            else
                comp->OnBecameInvisible();
        }
    }
    changes_.clear();
}

SDL_Surface* Renderer::ReadSurface(int w, int h, bool rgb24) {
    Uint32 format = rgb24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, rgb24 ? 24 : 32, format);
    if (!s) return nullptr;
    SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer_, &all, format, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

std::vector<uint8_t> Renderer::CapturePNG() {
    if (!renderer_) return {};
    FinishClear();
    SDL_RenderFlush(renderer_);
    SDL_Surface* s = ReadSurface(width_, height_, false);
    auto png = EncodePNG(s);
    if (s) SDL_FreeSurface(s);
    return png;
}

bool Renderer::SavePNG(const std::string& path) {
    std::vector<uint8_t> png = CapturePNG();
    if (png.empty()) return false;
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "wb");
    if (!f) {
        Log::Error("Korvane.Tessalon: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = SDL_RWwrite(f, png.data(), 1, png.size()) == png.size();
    SDL_RWclose(f);
    if (!ok) Log::Error("Korvane.Tessalon: cannot write " + path);
    return ok;
}

std::vector<uint8_t> Renderer::RenderCameraToPNG(Camera* camera, int w, int h, bool rgb24) {
    if (!renderer_ || !camera || w <= 0 || h <= 0) return {};
    FinishClear();
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        Log::Error(std::string("cannot create an off-screen target: ") + SDL_GetError());
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    Color bg = camera->backgroundColor;
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
    DrawWorld(*camera, w, h);
    SDL_RenderFlush(renderer_);
    SDL_Surface* s = ReadSurface(w, h, rgb24);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    auto png = EncodePNG(s);
    if (s) SDL_FreeSurface(s);
    return png;
}

Color Renderer::ReadPixel(int x, int y) {
    if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    FinishClear();
    SDL_RenderFlush(renderer_);
    Uint32 p = 0;
    SDL_Rect r{x, height_ - 1 - y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::clear();
    return Color::FromBytes(Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24));
}

}  // namespace engine
