// A library that exports no function at all.
namespace {
int g_unused = 0;
} // namespace
int *veltrixTestEmptyLibraryData() __attribute__((visibility("hidden")));
int *veltrixTestEmptyLibraryData() { return &g_unused; }
