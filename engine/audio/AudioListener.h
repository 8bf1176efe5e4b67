#pragma once
// The one listener: its volume is the global volume (0 turns the sound off).
namespace engine {

class AudioListener {
public:
    static float volume();
    static void SetVolume(float v);
};

}  // namespace engine
