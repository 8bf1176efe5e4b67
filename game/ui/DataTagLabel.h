#pragma once
// Shows one of a tag's strings on a text, kept up to date: a panel's line that follows what its button carries.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class DataTag;

class DataTagLabel : public engine::Cloneable<DataTagLabel> {
public:
    engine::Ref<DataTag> tag;
    int field = 1;  // value1 ... value5
    engine::Ref<engine::Text> text;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Korvane::Tessalon
