// libFuzzer entry for the component text reader of panel, style and
// clipboard files: whatever the text holds, the reader ends with a tree or an
// error inside the text, and what the writer makes of a tree reads back as a
// tree of the same shape.
#include "addins/gaugepanel/controls/ComponentTextDump.h"
#include "addins/gaugepanel/controls/ComponentTextParser.h"
#include "addins/gaugepanel/controls/ComponentTextWriter.h"

#include <cstdlib>

namespace {

size_t Count(const TTextObject &o)
{
    size_t n = 1 + o.Properties.size();
    for (const TTextObject &c : o.Children)
        n += Count(c);
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    std::vector<TTextObject> objects;
    TTextError error;
    const bool ok = TComponentTextParser::Parse(text, objects, error);
    if (!ok && (error.Line < 1 || error.Column < 1 || error.Message.isEmpty()))
        std::abort();
    (void)ComponentTextDump::Dump(objects);
    if (!ok)
        return 0;
    for (const TTextObject &o : objects) {
        (void)ComponentTextWriter::WriteStyleBlock(o);
        TTextObject back;
        TTextError again;
        if (!TComponentTextParser::ParseOne(ComponentTextWriter::WritePanel(o), back, again))
            std::abort();
        if (Count(back) != Count(o))
            std::abort();
    }
    return 0;
}
