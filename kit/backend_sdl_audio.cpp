// The SDL2 backend's speaker: the PC speaker's tones and the console bell as a
// square wave, on an audio device that is opened at the first sound and runs
// only while it sounds. A machine without sound is simply silent.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "kit/backend.h"
#include "kit/backend_sdl_internal.h"

namespace {

struct Speaker {
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    int rate = 44100;
    std::atomic<int> freq{0};
    std::atomic<int> bellSamples{0};
    double phase = 0; // audio thread only
    bool running = false;
};
Speaker speaker;

constexpr int bellFreq = 880;
constexpr int16 amplitude = 2500;

void SDLCALL fillAudio(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<int16*>(stream);
    const int n = bytes / 2;
    for (int i = 0; i < n; ++i) {
        int f = speaker.freq.load(std::memory_order_relaxed);
        if (speaker.bellSamples.load(std::memory_order_relaxed) > 0) {
            speaker.bellSamples.fetch_sub(1, std::memory_order_relaxed);
            f = bellFreq;
        }
        if (f <= 0) {
            out[i] = 0;
            continue;
        }
        speaker.phase += static_cast<double>(f) / speaker.rate;
        if (speaker.phase >= 1.0) speaker.phase -= 1.0;
        out[i] = speaker.phase < 0.5 ? amplitude : static_cast<int16>(-amplitude);
    }
}

// ALSA reports a missing card on standard error; a machine without one is
// simply silent, so ALSA is tried only when the kernel lists a sound card.
bool hasSoundCard() {
    FILE* f = std::fopen("/proc/asound/cards", "r");
    if (f == nullptr) return false;
    char line[128] = {};
    const bool listed = std::fgets(line, sizeof line, f) != nullptr &&
                        std::strstr(line, "no soundcards") == nullptr;
    std::fclose(f);
    return listed;
}

bool openSpeaker() {
    if (speaker.tried) return speaker.device != 0;
    speaker.tried = true;
    SDL_AudioSpec want{}, got{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fillAudio;
    // The sound servers of a desktop fail quietly when absent; others (and the
    // drivers that make no sound) are not tried.
    for (const char* name : {"pipewire", "pulseaudio", "alsa"}) {
        if (speaker.device != 0) break;
        if (std::strcmp(name, "alsa") == 0 && !hasSoundCard()) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        speaker.device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (speaker.device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (speaker.device == 0) return false;
    speaker.rate = got.freq;
    return true;
}

} // namespace

// The device runs only while it sounds, so a silent program costs nothing.
void sdlUpdateSpeaker() {
    if (speaker.device == 0) return;
    const bool sounding = speaker.freq.load() > 0 || speaker.bellSamples.load() > 0;
    if (sounding != speaker.running) {
        SDL_PauseAudioDevice(speaker.device, sounding ? 0 : 1);
        speaker.running = sounding;
    }
}

void backendTone(int freq) {
    if (freq > 0 && !openSpeaker()) return;
    speaker.freq.store(std::max(freq, 0));
    sdlUpdateSpeaker();
}

void backendBell() {
    if (sdlPlacement().window == nullptr || !openSpeaker()) return;
    speaker.bellSamples.store(speaker.rate / 8);
    sdlUpdateSpeaker();
}
