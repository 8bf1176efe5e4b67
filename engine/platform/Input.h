#pragma once
// Raw device input of the current frame: keys, mouse pointer (origin bottom left), touches.
// Input actions and controller maps build on this.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Key codes share their values with SDL's keycodes; names are SDL's key names ("Escape", "Space", "A").
using KeyCode = int32_t;
namespace Keys {
constexpr KeyCode Escape = 27, Return = 13, Space = 32, Tab = 9, Backspace = 8;
constexpr KeyCode Right = 0x4000004F, Left = 0x40000050, Down = 0x40000051, Up = 0x40000052;
constexpr KeyCode A = 'a', D = 'd', S = 's', W = 'w';
constexpr KeyCode LeftShift = 0x400000E1, RightShift = 0x400000E5;
}  // namespace Keys

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetKey(std::string_view name) { return GetKey(KeyFromName(name)); }
    static bool GetKeyDown(std::string_view name) { return GetKeyDown(KeyFromName(name)); }
    static bool GetKeyUp(std::string_view name) { return GetKeyUp(KeyFromName(name)); }
    static bool anyKeyDown();

    static Vector2 mousePosition() { return mousePosition_; }
    static Vector2 mouseDelta() { return mouseDelta_; }
    static float mouseWheel() { return wheel_; }
    static bool GetMouseButton(int b) { return b >= 0 && b < 3 && mouseHeld_[b]; }
    static bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && mouseDown_[b]; }
    static bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && mouseUp_[b]; }

    static int touchCount() { return int(touches_.size()); }
    static const Touch& GetTouch(int i) { return touches_[size_t(i)]; }
    static const std::vector<Touch>& touches() { return touches_; }
    static inline bool multiTouchEnabled = true;

    static KeyCode KeyFromName(std::string_view name);  // 0 when unknown
    static std::string KeyName(KeyCode k);

    // Feeding, from the platform's events or from automation.
    static void BeginFrame();  // forgets last frame's presses and releases
    static void SetKey(KeyCode k, bool down);
    static void SetMousePosition(Vector2 p);
    static void SetMouseButton(int b, bool down);
    static void AddWheel(float d) { wheel_ += d; }
    static void SetTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void ReleaseAll();  // focus lost: nothing stays held

private:
    struct KeyState {
        KeyCode key;
        bool held, down, up;
        int queued;  // presses that came after this frame's press and release, one a frame
    };
    static KeyState* Find(KeyCode k);
    static inline std::vector<KeyState> keys_;
    static inline Vector2 mousePosition_{}, mouseDelta_{};
    static inline float wheel_ = 0;
    static inline std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    static inline std::array<int, 3> mouseQueued_{};
    static inline std::vector<Touch> touches_;
};

}  // namespace engine
