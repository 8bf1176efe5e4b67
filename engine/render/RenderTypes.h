#pragma once
// Small render settings shared by the components and the renderer, free of SDL types so game code can use them.
#include <cstdint>

namespace engine {

enum class BlendMode : uint8_t { Alpha, Additive };

// What a quad allows on the headless surface. Fixed: SDL's own copy or geometry. MayTurn (sprites): drawn by our
// rasteriser when turned, from a kept stretched copy when upright. Particle: always our nearest-texel
// rasteriser, since a particle changes size every frame and no copy of it is worth keeping.
enum class QuadHint : uint8_t { Fixed, MayTurn, Particle };

// How axis-aligned textured quads reach SDL: inside the geometry batch, or one copy each (which SDL's software
// renderer blits directly).
enum class QuadPath : uint8_t { Geometry, Copy };

struct RenderStats {
    int drawCalls = 0;       // SDL draw calls of the last world pass (geometry + copies)
    int geometryCalls = 0;   // SDL_RenderGeometry calls
    int copyCalls = 0;       // quads drawn one by one: SDL_RenderCopyF / SDL_RenderCopyExF calls and surface blits
    int blitCalls = 0;       // of those, blitted straight onto the headless target surface
    int turnedBlits = 0;     // turned or sheared sprites drawn straight onto the headless target surface
    int stretchedBlits = 0;  // of the blits, whole pictures from their kept stretched copy
    int keptBlits = 0;       // of the blits, stretched or tinted regions from their kept copy
    int quads = 0;
    int levelQuads = 0;  // quads drawn from a pre-scaled level of their texture
    int vertices = 0;
};

}  // namespace engine
