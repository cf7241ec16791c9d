// libFuzzer entry for localization resources: a damaged resource is read as
// far as it is valid, with problems reported, never a crash.
#include "common/ZentLanguages.h"
#include "common/ZentLocalizerStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray resource(reinterpret_cast<const char *>(data), qsizetype(size));
    TzentLanguages languages;
    TzentLocalizerStorage::LoadFromData(resource, languages);
    // What was read can be written in both forms.
    TzentLocalizerStorage::SaveToData(languages, false);
    TzentLocalizerStorage::SaveToData(languages, true);
    return 0;
}
