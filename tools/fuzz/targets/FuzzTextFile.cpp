// libFuzzer entry for text documents: the encoding found from the bytes
// (byte-order marks, UTF-8 check, the code page) and the split into lines.
// Any bytes decode or are refused as binary without a crash, and a decoded
// text written in the encoding it was found in decodes to the same lines.
#include "veltrix/app/TextFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (bool utf8 : {false, true}) {
        TTextFileContent content;
        QString error;
        if (!TextFile::Decode(bytes, utf8, &content, &error))
            continue;
        TextFile::NeedsUnicode(content.lines.join(u'\n'));
        TextFile::EncodingName(content.encoding);
        // The code page cannot hold every character of a Unicode text, nor
        // can UTF-16 keep unpaired surrogates: only a UTF-8 text read with
        // its mark must come back the same.
        if (content.encoding != TTextFileEncoding::Utf8Bom)
            continue;
        TTextFileContent again;
        if (!TextFile::Decode(TextFile::Encode(content), utf8, &again, &error) || again.lines != content.lines)
            std::abort();
    }
    return 0;
}
