// A module built wrong on purpose, for the export check's own test: Linkage is a __stdcall
// function (exported decorated, as Linkage@4), ImportTable is missing, and it imports from a
// DLL outside the system set.
extern "C" __declspec(dllimport) int not_system_value(void);

extern "C" __declspec(dllexport) int __stdcall Linkage(int value) { return value + not_system_value(); }
