/*
 * Maps layer names to draw orders in one function-local registry, with a version readers can
 * compare to learn that an order they looked up may have moved.
 */
#include "engine/render/SortingLayers.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Registry {
    std::unordered_map<std::string, int> orders{{"Background", -100}, {"Default", 0}, {"Foreground", 100}};
    std::unordered_set<std::string> warned;
    uint32_t version = 1;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void SortingLayers::Add(const std::string& name, int order) {
    registry().orders[name] = order;
    ++registry().version;
}

int SortingLayers::Order(const std::string& name) {
    Registry& r = registry();
    auto it = r.orders.find(name);
    if (it != r.orders.end()) return it->second;
    // The insert succeeds only the first time a name comes by, so a renderer asking again does not
    // log again.
    if (r.warned.insert(name).second) Log::Warning("sorting layer \"" + name + "\" is not registered; using Default");
    return r.orders["Default"];
}

bool SortingLayers::Exists(const std::string& name) { return registry().orders.count(name) > 0; }

uint32_t SortingLayers::version() { return registry().version; }

void SortingLayers::Reset() {
    // A fresh registry starts at version 1, which a reader may have seen already, so the count
    // goes on instead: 5 becomes 6.
    uint32_t v = registry().version;
    registry() = Registry{};
    registry().version = v + 1;
}

}  // namespace engine
