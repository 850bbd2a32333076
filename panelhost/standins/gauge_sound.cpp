// The GaugeSound stand-in: the three procedures of the sound module. It plays nothing; every
// call goes to the substitute host, which logs it and keeps each id's sounding state.
#include "../../host/panel.h"

#if defined(_WIN32)
#include <windows.h>
#define STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#include <dlfcn.h>
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

typedef void (*sound_sink)(int call, const char* path, const char* id, int loop);

static void forward(int call, const char* path, const char* id, int loop)
{
#if defined(_WIN32)
    sound_sink sink = (sound_sink)(void*)GetProcAddress(GetModuleHandleA(0), "panelhost_sound_call");
#else
    sound_sink sink = (sound_sink)dlsym(RTLD_DEFAULT, "panelhost_sound_call");
#endif
    if (sink)
        sink(call, path, id, loop);
}

STANDIN_EXPORT void PANEL_CALL GaugePlaySound(const char* path, const char* id, int32_t loop)
{
    forward(0, path, id, loop);
}

STANDIN_EXPORT void PANEL_CALL GaugeStopSound(const char* id) { forward(1, 0, id, 0); }

STANDIN_EXPORT void PANEL_CALL TerminateSounds(void) { forward(2, 0, 0, 0); }
