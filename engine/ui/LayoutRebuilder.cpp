#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<LayoutElementBase*>& registry() {
    static std::vector<LayoutElementBase*> list;
    return list;
}
}  // namespace

void LayoutRebuilder::Register(LayoutElementBase* e) {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), e) == r.end()) r.push_back(e);
    dirty_ = true;
}
void LayoutRebuilder::Unregister(LayoutElementBase* e) {
    std::erase(registry(), e);
    dirty_ = true;
}

void LayoutRebuilder::RebuildAll() {
    if (!dirty_) return;
    dirty_ = false;
}

}  // namespace engine
