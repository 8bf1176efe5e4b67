#pragma once
// The game's house look for screens built in code: rectangles, rounded panels, discs, sky gradients and outlined
// titles. Used by the scene builders.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Korvane::Tessalon {

class UiLook {
public:
    // An interface object under `parent`, placed by anchors, anchored position, size delta and pivot.
    static engine::SceneObject* Rect(const std::string& name, engine::SceneObject* parent, engine::Vector2 anchorMin,
                                     engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size,
                                     engine::Vector2 pivot = {0.5f, 0.5f});
    static void Place(engine::SceneObject* obj, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                      engine::Vector2 position, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f});
    // A rounded panel ("UISprite", sliced) in a colour; a multiplier below 1 rounds the corners more.
    static engine::Image* SlicedImage(engine::SceneObject* obj, engine::Color color, float cornerMultiplier);
    // A round spot `diameter` units wide centred at `position` of the parent's centre.
    static engine::Image* Disc(const std::string& name, engine::SceneObject* parent, engine::Vector2 position,
                               float diameter, engine::Color color, engine::Vector2 anchor = {0.5f, 0.5f});
    // A cartoon cloud of overlapping puffs with a soft shade underneath, `width` units wide.
    static engine::SceneObject* Cloud(const std::string& name, engine::SceneObject* parent, engine::Vector2 centre,
                                      float width);
    // A picture fading from `top` to `bottom`, stretched over a rectangle.
    static std::shared_ptr<engine::Sprite> VerticalGradient(engine::Color top, engine::Color bottom);
    // Display text in "Bangers" with a dark outline `outline` units thick and a drop shadow.
    static engine::SceneObject* OutlinedTitle(const std::string& name, engine::SceneObject* parent,
                                              const std::string& text, engine::Vector2 position, engine::Vector2 size,
                                              int fontSize, engine::Color fill, engine::Color outlineColor,
                                              float outline);
};

}  // namespace Korvane::Tessalon
