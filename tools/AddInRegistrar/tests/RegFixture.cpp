// Server modules of the registrar's tests: REG_RESULT is what their
// registration exports return; without it the module has none.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef REG_RESULT
namespace {
// Leaves a trace in the file named by the environment, so the tests see
// which export ran in the registrar's process.
std::int32_t mark(const char *what)
{
    if (const char *path = std::getenv("VELTRIX_REG_TRACE")) {
        if (FILE *f = std::fopen(path, "a")) {
            std::fprintf(f, "%s\n", what);
            std::fclose(f);
        }
    }
    return REG_RESULT;
}
} // namespace
extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer() { return mark("register"); }
extern "C" __attribute__((visibility("default"))) std::int32_t DllUnregisterServer() { return mark("unregister"); }
#else
extern "C" __attribute__((visibility("default"))) int SomethingElse() { return 0; }
#endif
