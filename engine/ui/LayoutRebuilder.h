#pragma once
// Runs the layout groups and size fitters that were marked dirty, children before parents, once per frame
// at most; an unchanged screen does no layout work.
#include <vector>

namespace engine {

class LayoutElementBase;

class LayoutRebuilder {
public:
    static void MarkDirty() { dirty_ = true; }
    static void RebuildAll();
    static void Register(LayoutElementBase* e);
    static void Unregister(LayoutElementBase* e);

private:
    static inline bool dirty_ = false;
};

}  // namespace engine
