// A program that crashes: under Wine in the test run's prefix it must end with its backtrace,
// never wait at a crash dialog on the headless display.
#include <cstdio>

int main()
{
    std::puts("about to crash");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
