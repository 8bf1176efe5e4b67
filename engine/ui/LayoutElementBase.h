#pragma once
// Layout groups and size fitters: registered while enabled, rebuilt by LayoutRebuilder when the layout changed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class LayoutElementBase : public Component {
public:
    LayoutElementBase() = default;
    LayoutElementBase(const LayoutElementBase& o) : Component(o) {}
    virtual void Rebuild() = 0;
    // Whether something the layout does not see through rectangles changed (children switched on or off).
    virtual bool StructureChanged() { return false; }
    int depth() const;
    RectTransform* rectTransform() const;

    // The size an object would like (canvas units): a LayoutElement's preferred size, a group's content, a
    // text's lines, else its current size. Components on the object count before children.
    static Vector2 PreferredSize(RectTransform* rt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
