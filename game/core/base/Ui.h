#pragma once
// The one way the game shows, hides and selects what the scene gives it, and binds a button's click to a handler.
// An empty reference is passed over: a manager driven alone (in its tests) runs with only the references it is
// given, and in the game the scene's wiring check has already asserted every one a manager needs.
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Korvane::Tessalon {

class Ui {
public:
    template <class T>
    static engine::SceneObject* ObjectOf(const engine::Ref<T>& ref) {
        if constexpr (std::is_same_v<T, engine::SceneObject>)
            return ref.get();
        else
            return ref ? ref->sceneObject() : nullptr;
    }

    template <class T>
    static void Show(const engine::Ref<T>& ref, bool shown) {
        if (engine::SceneObject* obj = ObjectOf(ref)) obj->SetActive(shown);
    }
    // Its own flag: true under a hidden parent too, as for a panel left open behind the closed menu.
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        engine::SceneObject* obj = ObjectOf(ref);
        return obj && obj->activeSelf();
    }
    // On screen: it and every parent shown.
    template <class T>
    static bool Visible(const engine::Ref<T>& ref) {
        engine::SceneObject* obj = ObjectOf(ref);
        return obj && obj->activeInHierarchy();
    }

    // The pad's and the keys' selection moves to it; nothing to select clears the selection.
    static void Select(engine::SceneObject* obj);
    template <class T>
    static void Select(const engine::Ref<T>& ref) {
        Select(ObjectOf(ref));
    }
    static void ClearSelection() { Select(nullptr); }

    // A click on the button calls the owner's handler, for as long as the owner lives.
    template <class Owner, class Handler>
    requires std::is_invocable_v<Handler, Owner&>
    static void OnClick(const engine::Ref<engine::Button>& button, Owner* owner, Handler handler) {
        if (!button) return;
        engine::Ref<Owner> self(owner);
        button->onClick.AddListener([self, handler] {
            if (Owner* o = self.get()) handler(*o);
        });
    }
    template <class Owner>
    static void OnClick(const engine::Ref<engine::Button>& button, Owner* owner, void (Owner::*handler)()) {
        OnClick(button, owner, [handler](Owner& o) { (o.*handler)(); });
    }
};

}  // namespace Korvane::Tessalon
