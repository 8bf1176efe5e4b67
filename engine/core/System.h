#pragma once
// Engine modules (physics, audio, rendering, interface) hook into the frame loop through this list.
#include <vector>

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(float dt) {}  // after the components' FixedUpdate: physics step and contacts
    virtual void FrameStart() {}         // after input events, before fixed steps
    virtual void AfterLateUpdate() {}    // visibility and the like
    virtual void Render() {}             // draw, in ascending renderOrder
    virtual void FrameEnd() {}           // after end-of-frame routines and deferred destruction
    virtual int renderOrder() const { return 0; }

    static void Add(System* s);
    static void Remove(System* s);
    static const std::vector<System*>& All();
};

}  // namespace engine
