#pragma once
// A chart as an image file, on the clipboard and on paper. Images are drawn
// at a given size without the toolbar; files are written to a temporary file
// and renamed, so that a failed write keeps the old file.

#include <QSize>
#include <QString>

class QPrinter;
class TPlotChartPainter;

namespace PlotChartExport {

enum class TImageType { Unknown, Bmp, Jpeg, Png, Svg };
// By the name's extension (case does not matter): bmp, jpg, jpeg, png, svg.
TImageType TypeOf(const QString &fileName);

// Empty on success, else the error text (naming the file and the cause).
QString SaveImage(TPlotChartPainter &painter, QSize size, const QString &fileName);
// As above in the given type, whatever the name's extension.
QString SaveImage(TPlotChartPainter &painter, QSize size, const QString &fileName, TImageType type);
// As the chart's CopyToClipBoardFormat says: metafile as SVG and PNG, bitmap
// as an image, JPEG as image/jpeg.
void CopyToClipboard(TPlotChartPainter &painter, QSize size);
// The chart on one page: the chart's print orientation and margins (inches),
// drawn at size and scaled to the page.
void SetupPrinter(const TPlotChartPainter &painter, QPrinter &printer);
void Print(TPlotChartPainter &painter, QSize size, QPrinter &printer);

} // namespace PlotChartExport
