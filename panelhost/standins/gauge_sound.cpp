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

// The host's log, looked up at the first call and kept while this library is loaded (it lives
// in the library's own data, so a library loaded again looks it up afresh). Not found, the
// next call looks again.
static sound_sink host_sink;

static void forward(int call, const char* path, const char* id, int loop)
{
    if (!host_sink)
#if defined(_WIN32)
        host_sink = (sound_sink)(void*)GetProcAddress(GetModuleHandleA(0), "panelhost_sound_call");
#else
        host_sink = (sound_sink)dlsym(RTLD_DEFAULT, "panelhost_sound_call");
#endif
    if (host_sink)
        host_sink(call, path, id, loop);
}

STANDIN_EXPORT void PANEL_CALL GaugePlaySound(const char* path, const char* id, int32_t loop)
{
    forward(0, path, id, loop);
}

STANDIN_EXPORT void PANEL_CALL GaugeStopSound(const char* id) { forward(1, 0, id, 0); }

STANDIN_EXPORT void PANEL_CALL TerminateSounds(void) { forward(2, 0, 0, 0); }
