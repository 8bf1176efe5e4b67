/*
 * Keeps the time of every listed playback and lends the 32 OpenAL sources to those that matter
 * most. Requests from sources just change a playback's state or take its voice away; FrameStart
 * then moves positions on, and FrameEnd drops stopped playbacks, hands out voices, sends settings,
 * refills streams and renders the loopback. Since the position lives in the playback, a voice can
 * be taken at one frame and given back later at the right place. Without a context the same steps
 * run and the OpenAL calls are skipped.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

using State = AudioPlayback::State;

namespace {
ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }
ALenum Format(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }
int Priority(const AudioPlayback* p) { return std::clamp(p->owner->priority, 0, 256); }
// A one-shot ends after one pass even when its owner is set to loop.
bool Loops(const AudioPlayback* p) { return !p->oneShot && p->owner->loop; }
}  // namespace

Audio& Audio::Init(Output output) {
    Shutdown();
    instance_ = new Audio(output);
    System::Add(instance_);
    return *instance_;
}

void Audio::Shutdown() {
    if (!instance_) return;
    System::Remove(instance_);
    delete instance_;
    instance_ = nullptr;
}

Audio& Audio::Instance() { return instance_ ? *instance_ : Init(Output::Device); }

Audio::Audio(Output output) : output_(output) {
    playbacks_.reserve(256);
    order_.reserve(256);
    // Output::None leaves open false, so context_ stays null and the system does bookkeeping
    // alone.
    bool open = output == Output::Device ? OpenDevice() : output == Output::Null ? OpenLoopback() : false;
    if (open && !CreateVoices()) {
        Log::Error("Audio", "cannot create " + std::to_string(kVoices) + " OpenAL sources; sounds are silent");
        Close();
    }
    if (context_) {
        // Counted up for each context opened and again when one is closed, so a buffer made in one
        // context is not taken for a buffer of another.
        ++generation_;
        alListenerf(AL_GAIN, globalVolume_);
    }
}

Audio::~Audio() {
    // Sources outlive the system: they are left stopped.
    for (AudioPlayback* p : playbacks_) {
        // The playbacks belong to their sources, so they are reset by hand: no voice index into
        // this object remains, and a cleared listed flag lets a later instance list them again.
        p->state = State::Stopped;
        p->voice = -1;
        p->listed = false;
        p->position = 0;
        p->clip.reset();
    }
    playbacks_.clear();
    for (Voice& v : voices_) {
        v.user = nullptr;
        v.stream.reset();
    }
    Close();
}

bool Audio::OpenDevice() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        if (!noDeviceLogged_) Log::Warning("Audio", "no output device; sounds are silent");
        noDeviceLogged_ = true;
        return false;
    }
    const ALCint attrs[] = {ALC_MONO_SOURCES, kVoices, ALC_STEREO_SOURCES, kVoices, 0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        if (!noDeviceLogged_) Log::Warning("Audio", "cannot start the output device; sounds are silent");
        noDeviceLogged_ = true;
        return false;
    }
    device_ = dev;
    context_ = ctx;
    return true;
}

bool Audio::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Info("Audio", "no loopback output; keeping time without OpenAL");
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* dev = open ? open(nullptr) : nullptr;
    if (!dev) {
        Log::Info("Audio", "cannot open the loopback output; keeping time without OpenAL");
        return false;
    }
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(dev, "alcRenderSamplesSOFT"));
    const ALCint attrs[] = {ALC_FREQUENCY,
                            kNullFrequency,
                            ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_MONO_SOURCES,
                            kVoices,
                            ALC_STEREO_SOURCES,
                            kVoices,
                            0};
    ALCcontext* ctx = render ? alcCreateContext(dev, attrs) : nullptr;
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        Log::Info("Audio", "the loopback output refused its format; keeping time without OpenAL");
        return false;
    }
    device_ = dev;
    context_ = ctx;
    // Kept as an untyped pointer and cast back in Render. It is set for the loopback alone, so
    // Render also uses it to tell whether there is anything to render.
    renderSamples_ = reinterpret_cast<void*>(render);
    renderScratch_.resize(size_t(1024) * 2);
    return true;
}

bool Audio::CreateVoices() {
    // Clears an error left by earlier calls, which the checks below would otherwise take for their
    // own.
    alGetError();
    alDistanceModel(AL_NONE);
    for (Voice& v : voices_) {
        ALuint s = 0;
        alGenSources(1, &s);
        // Leaves the voices made so far in place; the constructor answers false with Close, which
        // deletes the handles that are not zero.
        if (alGetError() != AL_NO_ERROR) return false;
        v.source = s;
        // Sounds are not placed in space: every source sits on the listener.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        alGenBuffers(kStreamBuffers, v.buffers);
        if (alGetError() != AL_NO_ERROR) return false;
    }
    return true;
}

void Audio::Close() {
    if (context_) {
        for (Voice& v : voices_) {
            // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
            // attached to a source.
            if (v.source) alDeleteSources(1, &v.source);
            if (v.buffers[0]) alDeleteBuffers(kStreamBuffers, v.buffers);
            v.source = 0;
            std::fill(std::begin(v.buffers), std::end(v.buffers), 0u);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context_));
        ++generation_;  // buffers of the old context are gone with it
    }
    if (device_) alcCloseDevice(Dev(device_));
    context_ = device_ = nullptr;
    renderSamples_ = nullptr;
}

void Audio::SetGlobalVolume(float volume) {
    // Negative values become 0 and there is no upper limit. The value is stored even with no
    // output open, and the constructor applies it.
    globalVolume_ = std::max(0.0f, volume);
    if (instance_ && instance_->context_) alListenerf(AL_GAIN, globalVolume_);
}

void Audio::SetMixVolume(AudioMix mix, float volume) { mixVolumes_[size_t(mix)] = std::clamp(volume, 0.0f, 1.0f); }

int Audio::voicesInUse() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.user != nullptr;
    return n;
}

unsigned Audio::MakeBuffer(const int16_t* pcm, size_t count, int channels, int frequency) {
    if (!instance_ || !instance_->context_) return 0;
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    // count is the number of 16-bit values over all channels, not frames: one second of stereo at
    // 44100 Hz is 88200 values, or 176400 bytes.
    alBufferData(b, Format(channels), pcm, ALsizei(count * sizeof(int16_t)), frequency);
    if (alGetError() != AL_NO_ERROR) {
        if (b) alDeleteBuffers(1, &b);
        Log::Error("Audio", "cannot upload a clip to OpenAL");
        return 0;
    }
    return b;
}

void Audio::DeleteBuffer(unsigned buffer, uint64_t generation) {
    // A buffer of an earlier context is already gone, and its number may now name a different
    // buffer, so it is left alone.
    if (instance_ && instance_->context_ && generation == generation_) alDeleteBuffers(1, &buffer);
}

// --- requests from sources ---

void Audio::Start(AudioPlayback* p) {
    Release(p);  // a restart seeks anew when its voice comes back this frame
    p->state = State::Playing;
    // A higher serial means a later start, which Allocate uses to break ties. The position is left
    // as the caller set it.
    p->serial = ++serial_;
    if (!p->listed) {
        p->listed = true;
        playbacks_.push_back(p);
    }
}

// Does not take p out of playbacks_, because Advance and FrameEnd call this while walking that
// list; FrameEnd removes stopped entries afterwards.
void Audio::Halt(AudioPlayback* p) {
    Release(p);
    p->state = State::Stopped;
    p->position = 0;
    p->clip.reset();  // the clip stays loaded only while something plays it
}

void Audio::Pause(AudioPlayback* p) {
    if (p->state != State::Playing) return;
    Release(p);
    p->state = State::Paused;
}

void Audio::UnPause(AudioPlayback* p) {
    // No voice is given here: the next Allocate does that, and Assign starts at the kept position.
    if (p->state == State::Paused) p->state = State::Playing;
}

// Giving up the voice is enough: Allocate sees a playing source without one and Assign seeks to
// the new position.
void Audio::Reseek(AudioPlayback* p) { Release(p); }

void Audio::Forget(AudioPlayback* p) {
    Release(p);
    p->state = State::Stopped;
    // Removed at once rather than at the end of the frame, so the list keeps no pointer to a
    // playback that may be about to disappear.
    if (p->listed) std::erase(playbacks_, p);
    p->listed = false;
}

// --- the frame ---

void Audio::FrameStart() { Advance(Time::unscaledDeltaTime); }

void Audio::Advance(double seconds) {
    if (seconds <= 0) return;
    for (AudioPlayback* p : playbacks_) {
        if (p->state != State::Playing) continue;
        const AudioClip& c = *p->clip;
        // Positions count frames of the clip: half a second at 44100 Hz and pitch 2 adds 44100. A
        // negative pitch stands still.
        p->position += seconds * c.frequency() * std::max(0.0f, p->owner->pitch);
        const double end = double(c.samples());
        if (p->position < end) continue;
        // The remainder keeps a loop in time even after a long frame: position 2300 in a clip of
        // 1000 frames goes on at 300.
        if (Loops(p))
            p->position = std::fmod(p->position, end);
        else
            Halt(p);
    }
}

void Audio::FrameEnd() {
    // A clip swapped under a playing source stops it.
    for (AudioPlayback* p : playbacks_)
        if (!p->oneShot && p->state != State::Stopped && p->owner->clip != p->clip) Halt(p);
    // Clearing listed together with the removal lets Start add the playback again without listing
    // it twice.
    std::erase_if(playbacks_, [](AudioPlayback* p) {
        if (p->state != State::Stopped) return false;
        p->listed = false;
        return true;
    });
    Allocate();
    for (Voice& v : voices_)
        if (v.user) Apply(v);
    Render(Time::unscaledDeltaTime);
}

void Audio::Allocate() {
    order_.clear();
    for (AudioPlayback* p : playbacks_)
        if (p->state == State::Playing) order_.push_back(p);
    std::sort(order_.begin(), order_.end(), [](const AudioPlayback* a, const AudioPlayback* b) {
        int pa = Priority(a), pb = Priority(b);
        // Priority 64 goes before 128, and of two at 128 the one with serial 9 goes before serial
        // 5.
        return pa != pb ? pa < pb : a->serial > b->serial;
    });
    const size_t heard = std::min(order_.size(), size_t(kVoices));
    // Losers give up their voices before winners get any. As at most kVoices are heard and paused
    // or stopped playbacks hold none, the search below finds a free voice for each winner.
    for (size_t i = heard; i < order_.size(); ++i) Release(order_[i]);
    int free = 0;
    for (size_t i = 0; i < heard; ++i) {
        if (order_[i]->voice >= 0) continue;
        while (voices_[size_t(free)].user) ++free;
        Assign(order_[i], free);
    }
}

void Audio::Assign(AudioPlayback* p, int index) {
    Voice& v = voices_[size_t(index)];
    v.user = p;
    // The value -1 marks a setting as not yet sent, so Apply passes the new user's settings on
    // rather than trusting those of the last one.
    v.gain = v.pitch = -1;
    v.looping = -1;
    v.framesStreamed = 0;
    p->voice = index;
    if (!context_) return;
    AudioClip& c = *p->clip;
    const ALuint s = v.source;
    // Runs while v.stream is still empty, so it sets gain, pitch and looping without trying to
    // refill a queue.
    Apply(v);
    if (c.streamed()) {
        v.stream = std::make_unique<AudioStream>(c.encoded().data(), c.encoded().size());
        v.stream->Seek(int64_t(p->position));
        // A stream loops inside Read; OpenAL's own looping would repeat the queued buffers instead
        // of the clip.
        alSourcei(s, AL_LOOPING, AL_FALSE);
        int queued = 0;
        for (ALuint b : v.buffers) {
            // A clip that ends early fills fewer than the four buffers.
            if (Fill(v, b) == 0) break;
            ++queued;
        }
        if (queued) alSourcePlay(s);
    } else {
        ALuint b = c.Buffer();
        // The voice stays taken but silent, and the position goes on advancing.
        if (!b) return;
        alSourcei(s, AL_BUFFER, ALint(b));
        alSourcei(s, AL_SAMPLE_OFFSET, ALint(p->position));
        alSourcePlay(s);
    }
}

void Audio::Release(AudioPlayback* p) {
    if (p->voice < 0) return;
    Voice& v = voices_[size_t(p->voice)];
    if (context_) {
        alSourceStop(v.source);
        // Detaches a clip's buffer or empties a stream's queue, which needs the source stopped
        // first. The stream buffers are then free for the next user.
        alSourcei(v.source, AL_BUFFER, 0);
    }
    v.stream.reset();
    v.user = nullptr;
    p->voice = -1;
}

void Audio::Apply(Voice& v) {
    const AudioPlayback* p = v.user;
    const AudioSource& o = *p->owner;
    // Volume 0.5 with scale 0.8 and a mix volume of 0.5 gives 0.2.
    float gain = o.mute ? 0.0f : std::clamp(o.volume, 0.0f, 1.0f) * p->volumeScale * GetMixVolume(o.mix);
    float pitch = std::max(0.0f, o.pitch);
    int looping = Loops(p) ? 1 : 0;
    if (!context_) return;
    if (gain != v.gain) alSourcef(v.source, AL_GAIN, v.gain = gain);
    if (pitch != v.pitch) alSourcef(v.source, AL_PITCH, v.pitch = pitch);
    // Streams are topped up here, once a frame. Their looping setting is read by Fill, so a change
    // takes effect with the next chunk decoded.
    if (v.stream) {
        Refill(v);
    } else if (looping != v.looping) {
        alSourcei(v.source, AL_LOOPING, (v.looping = looping) ? AL_TRUE : AL_FALSE);
    }
}

size_t Audio::Fill(Voice& v, unsigned buffer) {
    const AudioClip& c = *v.user->clip;
    // A quarter of a second, but at least 1024 frames: 11025 at 44100 Hz, so four buffers hold
    // about a second and bridge slow frames.
    const size_t chunk = size_t(std::max(1024, c.frequency() / 4));
    if (streamScratch_.size() < chunk * size_t(c.channels())) streamScratch_.resize(chunk * size_t(c.channels()));
    size_t n = v.stream->Read(streamScratch_.data(), chunk, Loops(v.user));
    if (n == 0) return 0;
    alBufferData(buffer, Format(c.channels()), streamScratch_.data(), ALsizei(n * size_t(c.channels()) * 2),
                 c.frequency());
    alSourceQueueBuffers(v.source, 1, &buffer);
    v.framesStreamed += int64_t(n);
    return n;
}

void Audio::Refill(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        // When the clip has ended, Fill queues nothing and this buffer stays out, so the queue
        // drains until Advance halts the playback.
        Fill(v, b);
    }
    // A late refill lets the queue run dry and OpenAL stop: start it again on what is queued.
    ALint state = 0, queued = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    // The count is taken after refilling, so an ended stream with an empty queue is not restarted.
    if (state != AL_PLAYING && queued > 0) alSourcePlay(v.source);
}

void Audio::Render(double seconds) {
    if (!renderSamples_ || seconds <= 0) return;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_);
    renderDebt_ += seconds * kNullFrequency;
    auto frames = size_t(renderDebt_);
    // Keeps the fraction for the next frame: 1/144 s is 306.25 frames, so 306 are rendered and
    // 0.25 is carried over, and rounding does not add up.
    renderDebt_ -= double(frames);
    const size_t block = renderScratch_.size() / 2;
    while (frames > 0) {
        // The scratch buffer holds 1024 stereo frames, so 2205 frames go out as 1024, 1024 and
        // 157, and the tap is called for each block.
        size_t n = std::min(frames, block);
        render(Dev(device_), renderScratch_.data(), ALCsizei(n));
        if (tap_) tap_(renderScratch_.data(), n, 2);
        frames -= n;
    }
}

}  // namespace engine
