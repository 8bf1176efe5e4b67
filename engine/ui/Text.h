#pragma once
// A string drawn with a font by name and size, aligned and optionally wrapped in its rectangle, with rich-text
// tags. The string is rasterised at the screen's pixel size into one texture, made again only when what it shows
// changes (string, font, size, colour, style, width of the rectangle or the canvas scale).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    std::string font = "LiberationSans";
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // false: lines run past the rectangle
    bool richText = true;
    float lineSpacing = 1.0f;

    Text() = default;
    Text(const Text& o);

    void Draw(UiBatch& batch, float alpha) override;
    // The link id under a screen point ("" when none).
    std::string FindLink(Vector2 screenPoint);
    // Size of the laid-out text in canvas units (for fitting).
    Vector2 preferredSize();
    // How many times the text was rasterised (tests and benchmarks watch the cache).
    int rasterCount() const { return rasterCount_; }

private:
    struct Key {
        std::string text, font;
        int fontSize = 0;
        Color color;
        int pixelWidth = 0;
        float scale = 0;
        TextAnchor alignment{};
        bool wrap = false, richText = false;
        float lineSpacing = 0;
        bool operator==(const Key&) const = default;
    };
    struct LinkBox {
        std::string id;
        Rect box;  // texture pixels, from the top left
    };
    float Scale() const;
    Key CurrentKey() const;
    void EnsureRendered();
    void Rasterise();
    Rect BlockRect();  // where the texture goes, in own space

    Key key_;
    bool valid_ = false;
    std::shared_ptr<Texture> texture_;
    int texW_ = 0, texH_ = 0;
    std::vector<LinkBox> links_;
    int rasterCount_ = 0;
};

}  // namespace engine
