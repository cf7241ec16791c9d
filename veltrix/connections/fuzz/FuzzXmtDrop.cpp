// libFuzzer entry for what a transmit grid takes from a drop or the
// clipboard: any drag data (the suite's private formats and message texts,
// in any mix) and any pasted text are taken or refused without a crash, and
// every row they add holds a frame of at most 64 data bytes whose own
// clipboard text is taken back as the same frame. Dropped files
// are left out: loading a file is the transmit list reader's target.
//
// Input: records of a format byte, a 16-bit little-endian length and that
// many payload bytes; the last record's payload is also pasted as text.
#include "common/DragFormats.h"
#include "veltrix/connections/XmtDrop.h"
#include "veltrix/connections/XmtMessages.h"

#include <QMimeData>

#include <cstdlib>

namespace {

QString formatOf(uint8_t b)
{
    static const char *const own[] = {XmtDrop::MessageMimeType, XmtDrop::SymbolMimeType,
                                      XmtDrop::MultiplexerMimeType, "text/plain"};
    static const int numbered[] = {DragFormat::SymbolReference, DragFormat::MultiplexerReference,
                                   DragFormat::SignalName, DragFormat::OtherSender, DragFormat::MessageText};
    if (b % 9 < 4)
        return QLatin1String(own[b % 9]);
    return DragFormat::MimeType(numbered[b % 9 - 4]);
}

void checkRows(const TXmtMessages &list)
{
    list.ForEachStored([](TBaseMessage *r) {
        const auto *row = static_cast<TXmtMsg *>(r);
        if (row->MsgBuff().DataLength() > 64)
            std::abort();
        // A row's own clipboard text is taken back as the same frame.
        TMsgBuff back;
        TXmtMessages::TTextMsg parsed;
        if (!TXmtMessages::TextToMsg(row->AsString(), back, parsed) || back.ID() != row->MsgBuff().ID()
            || back.DataLength() != row->MsgBuff().DataLength())
            std::abort();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QMimeData mime;
    QByteArray last;
    for (size_t at = 0; at + 3 <= size;) {
        const size_t length = std::min<size_t>(size_t(data[at + 1] | data[at + 2] << 8), size - at - 3);
        last = QByteArray(reinterpret_cast<const char *>(data + at + 3), qsizetype(length));
        mime.setData(formatOf(data[at]), last);
        at += 3 + length;
    }
    TXmtMessages list;
    XmtDrop::Effect(mime);
    TXmtMsg *added = nullptr;
    if (XmtDrop::Drop(list, mime, &added) != (added != nullptr))
        std::abort();
    for (const QString &format : mime.formats())
        DragFormat::Text(&mime, DragFormat::FormatOf(format));
    list.PasteText(QString::fromUtf8(last));
    checkRows(list);
    return 0;
}
