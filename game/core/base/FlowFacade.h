#pragma once
// Base of the faces the flow shows the features: a component the flow class derives from, reached through
// View::Instance(). Only the flow knows its concrete classes, so it installs `reach` (its own Instance()) when the
// program starts; until then, and in programs without the flow, Instance() is null.
#include "engine/core/Component.h"

namespace Korvane::Tessalon {

template <class View>
class FlowFacade : public engine::Component {
public:
    static View* Instance() { return reach ? reach() : nullptr; }

    static inline View* (*reach)() = nullptr;
};

}  // namespace Korvane::Tessalon
