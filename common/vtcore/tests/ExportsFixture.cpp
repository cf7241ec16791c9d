// Exports two functions and a variable; one function is hidden and one is
// only imported, so that the reader's choice of symbols can be checked.
#include <cstdio>

extern "C" {
__attribute__((visibility("default"))) int VtFixtureAlpha(int x) { return x + 1; }
__attribute__((visibility("default"))) int VtFixtureBeta(int x) { return std::puts("beta") + x; }
__attribute__((visibility("default"))) int VtFixtureData = 7;
int VtFixtureHidden(int x) { return x * 2; }
}
