#pragma once
// The process-wide renderer: owns the SDL renderer (a window's, or a software one drawing into an off-screen
// surface when headless), draws the world through the main camera, computes visibility, and captures frames.
// A window whose renderer rasterises on the processor (SDL's software renderer, or OpenGL on llvmpipe, softpipe
// or swrast) is composed like the headless frame, on our own surface, and shown as one streaming texture: there
// our blits cost a fraction of what the same picture costs through the renderer's own triangles.
//
// Frame use (the application loop): BeginFrame(), then every System's Render() in renderOrder (the world is
// order 0, the interface comes later), then Present(). Read frames back before Present() with a window; a
// headless frame stays readable until the next BeginFrame().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/RenderBatch.h"
#include "engine/render/RenderTypes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Camera;
class RenderBatch;
class Renderable;
class SpriteMask;

// How a window's frame reaches the screen. Auto: composed where the window's renderer is a software one.
enum class WindowPath : uint8_t { Auto, Composed, Sdl };

class Renderer : public System {
public:
    static Renderer& Get();

    bool InitWindow(SDL_Window* window, bool vsync, WindowPath path = WindowPath::Auto);
    bool InitHeadless(int width, int height);
    void Shutdown();
    // Window: picks up the new output size. Headless: a new off-screen surface of that size.
    bool Resize(int width, int height);

    void BeginFrame();
    void Present();
    // The headless frame's clear is put off until the world pass or a reader needs it (see FrameClear);
    // anything else that writes to the frame first calls this.
    void FinishClear();
    const FrameClear& frameClear() const { return clear_; }

    // PNG bytes of the current frame (empty on failure).
    std::vector<uint8_t> CapturePNG();
    bool SavePNG(const std::string& path);
    // Draws the world through `camera` once into an off-screen target of w x h and returns it as PNG (RGB when
    // rgb24, else RGBA). The current frame is left as it was.
    std::vector<uint8_t> RenderCameraToPNG(Camera* camera, int width, int height, bool rgb24);
    // A pixel of the current frame, origin at the bottom left.
    Color ReadPixel(int x, int y);

    bool initialized() const { return renderer_ != nullptr; }
    // The frame is drawn on our own surface (headless, or a composed window).
    bool composed() const { return surface_ != nullptr; }
    bool headless() const { return surface_ != nullptr && !presenter_; }
    bool software() const { return software_; }
    // The window's own renderer ("opengl", "software"...) and, for OpenGL, the driver's GL_RENDERER.
    const std::string& windowRendererName() const { return windowRendererName_; }
    // Whether presenting waits for the display (vsync asked and given); the application paces itself otherwise.
    bool presentWaits() const { return presentWaits_; }
    // Draw calls of the last frame on the window's renderer (the composed path makes one).
    int windowDrawCalls() const { return windowDrawCalls_; }
    // A composed frame that came out the same as the one on screen is not shown again.
    int framesUnchanged() const { return framesUnchanged_; }
    // The next composed frame is shown even if it is the same (the window was exposed or lost its contents).
    void Reshow();
    // The window's size in pixels (the frame's size when headless).
    void OutputSize(int* w, int* h) const;
    // Draw calls of the interface's last pass and the bytes of its kept pictures, reported by the interface module.
    int uiDrawCalls = 0;
    size_t uiKeptBytes = 0;
    // Bytes of the frame: our surface and the window's frame texture (composed); and the
    // world pass's kept copies.
    size_t frameBytes() const;
    size_t worldKeptBytes() const;
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Changes whenever the SDL renderer is recreated; textures remake their copies when it does.
    uint32_t generation() const { return generation_; }

    // How axis-aligned sprites are sent; the default is chosen per renderer at initialisation.
    QuadPath quadPath() const { return quadPath_; }
    void SetQuadPath(QuadPath p) { quadPath_ = p; }
    // Headless: upright 1:1 copies blitted straight onto the target surface (on by default; see RenderBatch).
    bool surfaceBlits() const { return surfaceBlits_; }
    void SetSurfaceBlits(bool on) { surfaceBlits_ = on; }
    // The headless surface when blits onto it are on and it is the target; null otherwise.
    SDL_Surface* blitSurface() const;
    // Headless: turned sprites drawn straight onto the target surface by our own rasteriser instead of SDL's
    // geometry (on by default; see RenderBatch::AddQuad).
    bool turnedBlits() const { return turnedBlits_; }
    void SetTurnedBlits(bool on) { turnedBlits_ = on; }
    // Counters of the last world pass.
    const RenderStats& stats() const;

    // Draws the world through a camera onto the current target of w x h pixels (no clear).
    void DrawWorld(const Camera& camera, int width, int height);
    // Visibility against the main camera; calls OnBecameVisible / OnBecameInvisible on changes.
    void UpdateVisibility();

    void AfterLateUpdate() override { UpdateVisibility(); }
    void Render() override;
    int renderOrder() const override { return 0; }

private:
    Renderer();
    ~Renderer() override;
    bool Adopt(SDL_Renderer* r);
    bool MakeSurface(int w, int h);  // the composed frame's surface and the software renderer drawing on it
    bool MakeStream();               // the streaming texture that shows it in the window
    void PresentComposed();
    void SortRegistry();
    SDL_Surface* ReadSurface(int w, int h, bool rgb24);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    FrameClear clear_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* presenter_ = nullptr;  // composed window: the window's renderer, showing stream_
    SDL_Texture* stream_ = nullptr;
    bool shown_ = false;  // stream_ holds the frame on screen
    std::string windowRendererName_;
    bool presentWaits_ = false;
    int windowDrawCalls_ = 0;
    int framesUnchanged_ = 0;
    bool software_ = false;
    int width_ = 0, height_ = 0;
    uint32_t generation_ = 0;
    QuadPath quadPath_ = QuadPath::Geometry;
    bool surfaceBlits_ = true;
    bool turnedBlits_ = true;
    std::unique_ptr<RenderBatch> batch_;

    struct MaskClip {
        SpriteMask* mask;
        int x, y, w, h;  // target pixels
    };
    std::vector<MaskClip> masks_;
    struct Change {
        Ref<Renderable> renderer;
        bool visible;
    };
    std::vector<Change> changes_;
};

}  // namespace engine
