// The library entry routine of every .gau: success for every reason, and nothing else. The
// modules keep no per-process or per-thread state that would need it.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
