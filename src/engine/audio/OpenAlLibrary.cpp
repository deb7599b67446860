// OpenAL, opened when the sound backend first calls it instead of linked:
// a headless run, which never opens an output device, then maps neither it
// nor the libraries it needs. Each function the backend uses is defined here
// with OpenAL's own declaration and forwards to the library's, looked up on
// its first call. Without the library no device opens (alcOpenDevice gives
// none, after one warning), so the game plays on silent. A function the
// backend starts to use needs a line here too: the link fails until it has one.
#ifdef KESTROVA_OPEN_ON_FIRST_USE
#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include "engine/core/Log.h"

namespace {

void* Library() {
    static void* const handle = [] {
        void* h = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* why = dlerror();
            engine::Log::Warning(engine::Str("no sound: libopenal.so.1 could not be loaded (",
                                             why ? why : "unknown error", ")"));
        }
        return h;
    }();
    return handle;
}

template <class F>
F Find(const char* name) {
    void* handle = Library();
    return handle ? reinterpret_cast<F>(dlsym(handle, name)) : nullptr;
}

}  // namespace

#define AL_FORWARD(entry, ret, name, params, args, fallback)      \
    extern "C" ret entry name params {                            \
        static const auto f = Find<ret(entry*) params>(#name);    \
        if (!f) return fallback;                                  \
        return f args;                                            \
    }
#define AL_FORWARD_VOID(name, params, args)                           \
    extern "C" void AL_APIENTRY name params {                         \
        static const auto f = Find<void(AL_APIENTRY*) params>(#name); \
        if (f) f args;                                                \
    }

AL_FORWARD(ALC_APIENTRY, ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename), nullptr)
AL_FORWARD(ALC_APIENTRY, ALCboolean, alcCloseDevice, (ALCdevice * device), (device), ALC_FALSE)
AL_FORWARD(ALC_APIENTRY, ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attrlist),
           (device, attrlist), nullptr)
AL_FORWARD(ALC_APIENTRY, ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context), ALC_FALSE)
AL_FORWARD(ALC_APIENTRY, ALCcontext*, alcGetCurrentContext, (void), (), nullptr)

extern "C" void ALC_APIENTRY alcDestroyContext(ALCcontext* context) {
    static const auto f = Find<void(ALC_APIENTRY*)(ALCcontext*)>("alcDestroyContext");
    if (f) f(context);
}

AL_FORWARD(AL_APIENTRY, ALenum, alGetError, (void), (), AL_NO_ERROR)
AL_FORWARD_VOID(alDistanceModel, (ALenum distanceModel), (distanceModel))
AL_FORWARD_VOID(alListenerfv, (ALenum param, const ALfloat* values), (param, values))
AL_FORWARD_VOID(alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers))
AL_FORWARD_VOID(alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers))
AL_FORWARD_VOID(alBufferData, (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
                (buffer, format, data, size, freq))
AL_FORWARD_VOID(alGenSources, (ALsizei n, ALuint* sources), (n, sources))
AL_FORWARD_VOID(alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources))
AL_FORWARD_VOID(alGetSourcei, (ALuint source, ALenum param, ALint* value), (source, param, value))
AL_FORWARD_VOID(alSourcePlay, (ALuint source), (source))
AL_FORWARD_VOID(alSourcePause, (ALuint source), (source))
AL_FORWARD_VOID(alSourceStop, (ALuint source), (source))
AL_FORWARD_VOID(alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value))
AL_FORWARD_VOID(alSourcefv, (ALuint source, ALenum param, const ALfloat* values), (source, param, values))
AL_FORWARD_VOID(alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value))

#endif
