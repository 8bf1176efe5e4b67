/*
 * Keeps one list of non-owned module pointers in ascending renderOrder, without duplicates.
 */
#include "engine/core/System.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<System*>& list() {
    static std::vector<System*> systems;
    return systems;
}
}  // namespace

void System::Add(System* s) {
    auto& l = list();
    if (std::find(l.begin(), l.end(), s) != l.end()) return;
    l.push_back(s);
    // Stable, so modules of equal order stay in the order they were added. renderOrder is read
    // only when something is added.
    std::stable_sort(l.begin(), l.end(), [](System* a, System* b) { return a->renderOrder() < b->renderOrder(); });
}

void System::Remove(System* s) { std::erase(list(), s); }

const std::vector<System*>& System::All() { return list(); }

}  // namespace engine
