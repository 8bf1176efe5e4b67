#pragma once
// Makes a score star flash magenta while twinkle is set.
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Korvane::Tessalon {

class TwinklingStar : public engine::Cloneable<TwinklingStar> {
public:
    TwinklingStar() = default;
    TwinklingStar(const TwinklingStar& o)
        : engine::Cloneable<TwinklingStar>(o),
          twinkle(o.twinkle),
          twinkled(o.twinkled),
          star(o.star),
          initialColor(o.initialColor),
          twinkleCounter(o.twinkleCounter) {}

    bool twinkle = false;
    bool twinkled = false;  // showing the flash colour now
    engine::Ref<engine::Image> star;
    engine::Color initialColor = engine::Color::white();
    float twinkleCounter = 0;
    std::recursive_mutex syncObj;  // one per star

    // Stops the flashing and puts the first colour back.
    void Inanimate();

    void Start() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { star = star.Remapped(map); }
};

}  // namespace Korvane::Tessalon
