// A DLL that no simulator machine has: the module that imports from it must be refused.
extern "C" __declspec(dllexport) int not_system_value(void) { return 1; }
