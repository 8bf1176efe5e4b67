#pragma once
// Named sorting layers and their draw order: "Background" < "Default" < "Foreground" unless told otherwise.
#include <cstdint>
#include <string>

namespace engine {

class SortingLayers {
public:
    // Registers a layer (or moves an existing one) at a draw order; lower orders are drawn first.
    static void Add(const std::string& name, int order);
    // The order of a layer; an unknown name logs once and sorts as "Default".
    static int Order(const std::string& name);
    static bool Exists(const std::string& name);
    // Bumped by every Add, so renderers know to look their layer up again.
    static uint32_t version();
    // Back to the three built-in layers (tests).
    static void Reset();
};

}  // namespace engine
