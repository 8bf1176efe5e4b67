/*
 * Ties a layout component's enabled state to its place in the rebuild list, and works out the size
 * an object asks for: from its group or text first, with a LayoutElement's overrides applied last.
 */
#include "engine/ui/LayoutElementBase.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

int LayoutElementBase::depth() const {
    int d = 0;
    for (SceneObject* o = sceneObject()->parent(); o; o = o->parent()) ++d;
    return d;
}

RectTransform* LayoutElementBase::rectTransform() const { return GetComponent<RectTransform>(); }

void LayoutElementBase::OnEnable() { LayoutRebuilder::Register(this); }
void LayoutElementBase::OnDisable() { LayoutRebuilder::Unregister(this); }
void LayoutElementBase::OnDestroy() { LayoutRebuilder::Unregister(this); }

Vector2 LayoutElementBase::PreferredSize(RectTransform* rt) {
    Vector2 size = rt->rect().size();
    SceneObject* o = rt->sceneObject();
    if (auto* g = o->GetComponent<LayoutGroup>(); g && g->enabled())
        size = g->PreferredContentSize();
    else if (auto* t = o->GetComponent<Text>(); t && t->enabled())
        size = t->preferredSize();
    // Each axis is overridden on its own: with preferredWidth 200 and preferredHeight -1, a text
    // of 120 by 30 reports 200 by 30.
    if (auto* e = o->GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

}  // namespace engine
