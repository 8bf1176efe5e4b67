/*
 * Keeps the list of layout components and lets the enabled ones resize their rectangles, deepest
 * first. A run happens when the layout was marked dirty, an element reports a structure change, or
 * the rectangles' version has moved since the last run.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElementBase.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<LayoutElementBase*>& registry() {
    static std::vector<LayoutElementBase*> list;
    return list;
}
uint64_t builtVersion = 0;
bool sorted = false;
}  // namespace

void LayoutRebuilder::Register(LayoutElementBase* e) {
    auto& r = registry();
    if (std::find(r.begin(), r.end(), e) == r.end()) r.push_back(e);
    dirty_ = true;
    sorted = false;
}
void LayoutRebuilder::Unregister(LayoutElementBase* e) {
    std::erase(registry(), e);
    dirty_ = true;
}

void LayoutRebuilder::RebuildAll() {
    auto& list = registry();
    if (list.empty()) return;
    bool structure = false;
    // The |= does not short-circuit, so each element updates its remembered state even after
    // another has reported a change.
    for (LayoutElementBase* e : list) structure |= e->StructureChanged();
    if (!dirty_ && !structure && RectTransform::layoutVersion() == builtVersion) return;
    dirty_ = false;
    if (!sorted) {
        // Deepest first: contents are sized before the groups that hold them.
        std::stable_sort(list.begin(), list.end(),
                         [](LayoutElementBase* a, LayoutElementBase* b) { return a->depth() > b->depth(); });
        sorted = true;
    }
    // A pass can move what an earlier one measured; a few passes settle nested layouts.
    for (int pass = 0; pass < 4; ++pass) {
        uint64_t before = RectTransform::layoutVersion();
        for (LayoutElementBase* e : list)
            if (e->isActiveAndEnabled()) e->Rebuild();
        // RectTransform setters skip equal values, so an unchanged version means this pass altered
        // nothing.
        if (RectTransform::layoutVersion() == before) break;
    }
    // Taken after the passes, so their own changes do not trigger another run.
    builtVersion = RectTransform::layoutVersion();
}

}  // namespace engine
