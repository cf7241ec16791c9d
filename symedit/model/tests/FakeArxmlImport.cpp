// A stand-in for ArxmlImport.so with the same four exports. What it answers is steered by
// the environment, so that one build serves every case of the bridge's test:
//   FAKE_ARXML_CODE   the code ImportARXML and LoadARXML return (0 when unset)
//   FAKE_ARXML_TEXT   the text GetLastErrors hands out ("LONG": 5000 bytes of 'x')
//   FAKE_ARXML_SYMBOLS how many symbols of identifier 0x123 the object gets (1 when unset)
// On code 0 both add the symbols "FromArxml", "FromArxml2", ... to the given object, give it a
// comment and the CAN ID mask 0x7FF, and remember the language and format they were called
// with in FAKE_ARXML_SEEN.
#include "arxmlimport/ArxmlImportApi.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

uint32_t code() { return std::getenv("FAKE_ARXML_CODE") ? uint32_t(std::atoi(std::getenv("FAKE_ARXML_CODE"))) : 0; }

uint32_t answer(int32_t lang, int32_t format, ISymbols **symbols)
{
    const std::string seen = std::to_string(lang) + "/" + std::to_string(format);
    setenv("FAKE_ARXML_SEEN", seen.c_str(), 1);
    const uint32_t c = code();
    if (c != 0)
        return c;
    if (!symbols || !*symbols)
        return 6;
    const int count = std::getenv("FAKE_ARXML_SYMBOLS") ? std::atoi(std::getenv("FAKE_ARXML_SYMBOLS")) : 1;
    for (int i = 1; i <= count; ++i) {
        ComPtr<ISymbol> s = (*symbols)->AddSymbol();
        s->SetName(i == 1 ? QStringLiteral("FromArxml") : QStringLiteral("FromArxml%1").arg(i));
        s->SetID(0x123);
    }
    (*symbols)->SetComment(QStringLiteral("Bus comment"));
    (*symbols)->SetCANIdMask(0x7FF);
    return 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t ImportARXML(QWidget *, int32_t LangID, int32_t FormatVersion,
                                                            ISymbols **iSymbols)
{
    return answer(LangID, FormatVersion, iSymbols);
}

__attribute__((visibility("default"))) uint32_t LoadARXML(const char16_t *, int32_t LangID, int32_t FormatVersion,
                                                          ISymbols **iSymbols)
{
    return answer(LangID, FormatVersion, iSymbols);
}

__attribute__((visibility("default"))) uint32_t ConvertARXML(const char16_t *, int32_t, int32_t, const char16_t *)
{
    return 2;
}

// Like the library on a full buffer: the count only, no terminator.
__attribute__((visibility("default"))) uint32_t GetLastErrors(char *Buffer, uint32_t BufferSize)
{
    const char *env = std::getenv("FAKE_ARXML_TEXT");
    if (!env || !Buffer)
        return 0;
    const std::string text = std::strcmp(env, "LONG") == 0 ? std::string(5000, 'x') : std::string(env);
    const uint32_t n = uint32_t(text.size()) < BufferSize ? uint32_t(text.size()) : BufferSize;
    std::memcpy(Buffer, text.data(), n);
    return n;
}
}
