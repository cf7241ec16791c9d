/*
 * Paints the chart through the painter it is given, without the toolbar, and sends the picture to
 * a file, the clipboard or a printer. Pixel formats are drawn into an image and then encoded; SVG
 * and paper are painted straight into their own device. A file is opened once its bytes are
 * complete in memory, so drawing and encoding happen before the disk is touched. SetupPrinter sets
 * the page that Print measures, so it has to run first for its settings to count.
 */
#include "addins/plot/chart/PlotChartExport.h"

#include "addins/plot/chart/PlotChartPainter.h"
#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/model/PlotChart.h"
#include "common/FileWrite.h"
#include "common/SaveFile.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>

namespace PlotChartExport {

namespace {

// At least 1 x 1 pixel, because an image without pixels cannot be painted on. The white fill is
// needed too: a new QImage holds undefined pixels.
QImage render(TPlotChartPainter &painter, QSize size)
{
    QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    TPlotPaintOptions o;
    o.ToolBar = false;
    painter.Paint(p, img.size(), o);
    return img;
}

// The view box equals the size, so that one SVG unit is one chart pixel.
QByteArray svg(TPlotChartPainter &painter, QSize size)
{
    QBuffer buffer;
    QSvgGenerator gen;
    gen.setSize(size);
    gen.setViewBox(QRect(QPoint(0, 0), size));
    gen.setTitle(painter.Chart().TitleText);
    buffer.open(QIODevice::WriteOnly);
    gen.setOutputDevice(&buffer);
    QPainter p(&gen);
    TPlotPaintOptions o;
    o.ToolBar = false;
    painter.Paint(p, size, o);
    // Ended by hand: the generator writes the document out when painting ends, so the buffer must
    // not be read before.
    p.end();
    return buffer.data();
}

// A negative quality leaves the writer's default. PNG keeps an alpha channel, the other formats
// get RGB32. Nothing is reported from here; SaveImage takes an empty result as a failure.
QByteArray encode(const QImage &img, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, format);
    if (quality >= 0)
        w.setQuality(quality);
    if (QByteArray(format) == "png")
        w.setCompression(9);
    w.write(img.convertToFormat(QByteArray(format) == "png" ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    return bytes;
}

} // namespace

// Goes by the text after the last dot: "a.b.PNG" gives Png, a name without a dot Unknown.
TImageType TypeOf(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return TImageType::Bmp;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return TImageType::Jpeg;
    if (ext == QLatin1String("png"))
        return TImageType::Png;
    if (ext == QLatin1String("svg"))
        return TImageType::Svg;
    return TImageType::Unknown;
}

QString SaveImage(TPlotChartPainter &painter, QSize size, const QString &fileName)
{
    return SaveImage(painter, size, fileName, TypeOf(fileName));
}

QString SaveImage(TPlotChartPainter &painter, QSize size, const QString &fileName, TImageType type)
{
    if (type == TImageType::Unknown)
        return ZentFormat(PlotChart_UnknownImageTypeFmt, {fileName, QFileInfo(fileName).suffix()});
    QByteArray bytes;
    if (type == TImageType::Svg) {
        bytes = svg(painter, size);
    } else {
        const QImage img = render(painter, size);
        bytes = type == TImageType::Bmp ? encode(img, "bmp", -1)
                : type == TImageType::Jpeg ? encode(img, "jpeg", 100)
                                           : encode(img, "png", -1);
    }
    // Unbuffered, so that a write the system stops short (a full disk) is
    // seen here, with its reason, and not lost in the flush at commit.
    TSaveFile file(fileName);
    // The order matters: the file is opened first, and bytes are written to it when there are any.
    // A failure in this chain ends in cancelWriting, so that nothing is committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || bytes.isEmpty() || !FileWrite::WriteAll(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return ZentFormat(PlotChart_ImageWriteErrorFmt, {fileName, reason});
    }
    if (!file.commit())
        return ZentFormat(PlotChart_ImageWriteErrorFmt, {fileName, file.errorString()});
    return QString();
}

// The clipboard takes ownership of the mime object. The metafile case paints twice and offers both
// pictures, so that a program that cannot read SVG can take the PNG.
void CopyToClipboard(TPlotChartPainter &painter, QSize size)
{
    auto *mime = new QMimeData;
    switch (painter.Chart().CopyToClipBoardFormat) {
    case PlotEnums::cfMetafile:
        mime->setData(QStringLiteral("image/svg+xml"), svg(painter, size));
        mime->setData(QStringLiteral("image/png"), encode(render(painter, size), "png", -1));
        break;
    case PlotEnums::cfJPEG:
        mime->setData(QStringLiteral("image/jpeg"), encode(render(painter, size), "jpeg", 100));
        break;
    default:
        mime->setImageData(render(painter, size));
        break;
    }
    QGuiApplication::clipboard()->setMimeData(mime);
}

void SetupPrinter(const TPlotChartPainter &painter, QPrinter &printer)
{
    const TPlotChart &c = painter.Chart();
    printer.setPageOrientation(c.PrintOrientation == PlotEnums::poPortrait ? QPageLayout::Portrait
                                                                            : QPageLayout::Landscape);
    // Inches: -2 becomes 0, 9 becomes 5, and a value that is not finite becomes 1. The finite test
    // comes first because clamp lets NaN through.
    auto inch = [](double v) { return std::clamp(std::isfinite(v) ? v : 1.0, 0.0, 5.0); };
    printer.setPageMargins(QMarginsF(inch(c.PrintMarginLeft), inch(c.PrintMarginTop), inch(c.PrintMarginRight),
                                     inch(c.PrintMarginBottom)),
                           QPageLayout::Inch);
    if (!c.PrintDocumentName.isEmpty())
        printer.setDocName(c.PrintDocumentName);
}

void Print(TPlotChartPainter &painter, QSize size, QPrinter &printer)
{
    QPainter p;
    if (!p.begin(&printer))
        return;
    // The paintable area in printer dots. A page of 4800 x 6400 and a chart of 800 x 600 give
    // min(6, 10.67) = 6, so the width binds and the proportions stay.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize s = size.expandedTo(QSize(1, 1));
    // Drawn at screen size, scaled to fill the page's width or height, whichever binds.
    const double scale = std::min(page.width() / s.width(), page.height() / s.height());
    p.scale(scale, scale);
    TPlotPaintOptions o;
    o.ToolBar = false;
    painter.Paint(p, s, o);
    p.end();
}

} // namespace PlotChartExport
