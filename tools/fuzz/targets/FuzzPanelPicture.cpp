// libFuzzer entry for the pictures a panel file stores: a picture's stored
// form (format tag and the file's bytes; enhanced metafiles through their SVG
// conversion) and a bitmap list's strip with its values. Any bytes decode or
// are refused, never crash; a decoded picture's stored form decodes again to
// a picture of the same size, and a strip never yields more frames than fit.
#include "addins/gaugepanel/controls/BitmapListItems.h"
#include "addins/gaugepanel/controls/PanelPicture.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TPanelPicture picture;
    if (picture.SetStored(bytes) && !picture.IsNull()) {
        TPanelPicture again;
        if (!again.SetStored(picture.Stored()) || again.Image().size() != picture.Image().size())
            fail("a decoded picture's stored form does not decode to the same picture");
    }
    TPanelPicture::RenderEmf(bytes);

    // The bitmap list: the first two bytes choose the frame size, the rest is
    // the strip; the values come from the same bytes as text.
    TBitmapListItems items;
    if (size >= 2)
        items.SetFrameSize(QSize(data[0] + 1, data[1] + 1));
    const QImage strip = TBitmapListItems::ReadStrip(size >= 2 ? bytes.mid(2) : bytes);
    items.SetStrip(strip);
    if (!strip.isNull() && items.Count() > strip.width() / items.FrameSize().width())
        fail("more frames than the strip holds");
    items.SetValuesText(QString::fromLatin1(bytes.left(256)));
    for (int i = 0; i < items.Count() && i < 64; ++i)
        items.Prepared(i);
    items.ValueToImageIndex(size ? double(data[0]) : 0.0);
    items.Strip();
    return 0;
}
