/*
 * Passes the listener's volume through to Audio's global volume, storing nothing here.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

float AudioListener::volume() { return Audio::GetGlobalVolume(); }
void AudioListener::SetVolume(float v) { Audio::SetGlobalVolume(v); }

}  // namespace engine
