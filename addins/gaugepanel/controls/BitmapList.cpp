/*
 * Picks one prepared picture by index and draws it centred. m_items owns the pictures and values;
 * m_prepared is a copy with the transparency applied, so Prepare has to run after a change to the
 * pictures or the transparency. A signal value becomes an index through ShowValue and
 * SetImageIndex, and an index outside the list draws no picture.
 */
#include "addins/gaugepanel/controls/BitmapList.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

TBitmapList::TBitmapList(QWidget *parent) : TPanelGraphicControl(parent)
{
    SetTag(1); // read from a file it becomes transparent
}

void TBitmapList::SetItems(const TBitmapListItems &items)
{
    m_items = items;
    Prepare();
    SetImageIndex(m_items.Count() > 0 ? 0 : -1);
    // The index may still be 0 from the previous list, and SetImageIndex then returns without a
    // repaint.
    update();
}

void TBitmapList::SetBitmapsHeight(int h)
{
    m_items.SetFrameSize({BitmapsWidth(), h});
}

void TBitmapList::SetBitmapsWidth(int w)
{
    m_items.SetFrameSize({w, BitmapsHeight()});
}

void TBitmapList::SetTransparentBitmaps(bool on)
{
    if (on != m_items.TransparentBitmaps)
        m_items.TransparentBitmaps = on, Prepare(), update();
}

void TBitmapList::SetTransparentColor(TColor c)
{
    if (c != m_items.TransparentColor)
        m_items.TransparentColor = c, Prepare(), update();
}

QString TBitmapList::ItemsCount() const
{
    const int n = int(m_items.Values().size());
    return n == 1 ? QStringLiteral("(1 Bitmap)") : QStringLiteral("(%1 Bitmaps)").arg(n);
}

void TBitmapList::SetImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    m_imageIndex = index;
    UpdateView();
}

bool TBitmapList::AddBitmap(const QString &fileName, double value, const TBitmapListItems::TSplitQuestion &ask)
{
    QImageReader reader(fileName);
    // The size is asked for before decoding, so a huge picture is refused without reading its
    // pixels. When the format gives no size, Add checks the decoded picture instead.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > TBitmapListItems::MaxPixels)
        return false;
    const QImage picture = reader.read();
    // A failed read gives a null picture, for which Add returns 0.
    if (m_items.Add(picture, fileName, value, ask) == 0)
        return false;
    Prepare();
    update();
    return true;
}

bool TBitmapList::RemoveBitmap(int index)
{
    if (!m_items.Remove(index))
        return false;
    // The selected index is left alone; Paint checks it against the shorter list.
    Prepare();
    return true;
}

void TBitmapList::ClearBitmaps()
{
    m_items.Clear();
    Prepare();
    update();
}

void TBitmapList::FitToImage()
{
    if (m_items.Count() > 0)
        resize(m_items.FrameSize());
}

QByteArray TBitmapList::Data() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Without pictures the strip is null, nothing is saved and the bytes stay empty.
    m_items.Strip().save(&buffer, "BMP");
    return bytes;
}

void TBitmapList::SetData(const QByteArray &bmp)
{
    const QImage strip = TBitmapListItems::ReadStrip(bmp);
    // Empty data means no pictures and does not count as broken.
    m_dataBroken = strip.isNull() && !bmp.isEmpty();
    // The strip is cut at the current frame size, so BitmapsWidth and BitmapsHeight must be set
    // before the data.
    m_items.SetStrip(strip);
    Prepare();
}

void TBitmapList::Prepare()
{
    m_prepared.clear();
    for (int i = 0; i < m_items.Count(); ++i)
        m_prepared.push_back(m_items.Prepared(i));
}

void TBitmapList::Paint(QPainter &painter)
{
    if (m_items.Count() == 0) {
        if (!Designing() && Host())
            return; // run mode: nothing to show
        AbProc::PaintPlaceholder(painter, size(), ZentGetResourceString(GaugeTexts_BitmapList));
        return;
    }
    if (m_imageIndex < 0 || m_imageIndex >= int(m_prepared.size()) || (!Designing() && !isEnabled()))
        return;
    const QImage &img = m_prepared[size_t(m_imageIndex)];
    // A picture larger than the control gets a negative offset and is cropped on both sides: 40
    // pixels in a width of 20 start at -10.
    painter.drawImage((width() - img.width()) / 2, (height() - img.height()) / 2, img);
}

void TBitmapList::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
