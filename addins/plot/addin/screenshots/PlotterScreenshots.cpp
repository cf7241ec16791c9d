// Renders the plotter window with live-looking data (two signals over a
// minute of wall-clock time, logging on) to PNG files in English or German
// (scripts/screenshots/plotter.sh).
#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/DlgAbout.h"
#include "addins/plot/addin/DlgAnnotation.h"
#include "addins/plot/addin/DlgSignals.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterForm.h"
#include "addins/plot/chart/PlotChartTexts.h"

#include "common/ZentLanguage.h"
#include "common/controls/MyFontDialog.h"
#include "common/controls/ValueConverterEditForm.h"
#include "common/controls/ZentColors.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <cstdio>

namespace {

// Shows the widget, lets Qt settle it, writes its picture and hides it again. The language suffix
// is added here, so "plotter-about" becomes "plotter-about-de.png" or "plotter-about-en.png". The
// path goes to standard output even when writing fails; only the return value and the line on
// standard error tell the difference.
bool save(QWidget &widget, const QString &out, const QString &name, bool german)
{
    widget.show();
    // Layout and paint work is queued when a widget is shown, and handling it can queue more, so
    // the queue is run several times before the grab.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString file = QDir(out).filePath(name + (german ? "-de.png" : "-en.png"));
    const bool ok = widget.grab().save(file);
    std::printf("%s\n", qPrintable(file));
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    widget.hide();
    return ok;
}

// The dialogs of the window, filled as a user meets them.
bool saveDialogs(TPlotter &plotter, const QString &out, bool german)
{
    const int language = german ? 7 : 0;
    bool ok = true;
    TPlotChart &chart = plotter.Chart();
    TPlotAnnotation *note = chart.Annotation(chart.AddAnnotation());
    note->Reference = PlotEnums::refChannel;
    note->ChannelName = chart.Channel(0)->Name;
    note->Text = german ? "Spitze" : "Peak";
    note->Style = PlotEnums::asTextBox;
    TAnnotationDialog annotation(plotter);
    annotation.m_annotation = note;
    // The &= does not short-circuit: after a failed file the remaining dialogs are still rendered,
    // and the result stays false.
    ok &= save(annotation, out, "plotter-annotation", german);

    // The signals need the TSignals instance, so it exists only from here to Cleanup below.
    TSignals::Initialize();
    QList<ComPtr<IVTSignal>> list;
    const char *names[][3] = {{"Engine.Speed", "Engine speed", "Crankshaft revolutions per minute"},
                              {"Engine.Torque", "", "Torque at the flywheel"},
                              {"Gearbox.Gear", "Selected gear", "0 neutral, 7 reverse"},
                              {"Brake.Pressure", "", "Front axle brake pressure"}};
    for (const auto &n : names) {
        TSignal *signal = TSignals::Instance()->AddSignal(QString::fromLatin1(n[0]));
        signal->SetLongName(QString::fromLatin1(n[1]));
        signal->SetComment(QString::fromLatin1(n[2]));
        list.append(ComPtr<IVTSignal>(AutoObjectOf(signal)));
    }
    {
        // The inner block destroys the dialog before the list is cleared and TSignals is cleaned
        // up, so nothing in it outlives the signals it shows.
        TSignalsDialog signalsDialog;
        // This is Engine.Torque, the second entry, put in before Initialize receives the whole
        // list.
        signalsDialog.m_signals.append(list[1]);
        signalsDialog.Initialize(nullptr, list);
        ok &= save(signalsDialog, out, "plotter-signals", german);
    }
    list.clear();
    TSignals::Cleanup();

    TAboutDialog about;
    // Its version is the module's, which this program is not.
    QTemporaryDir folder;
    // Opening for writing and closing at once leaves an empty file. The temporary folder removes
    // it when this function returns, so it still exists while the dialog is rendered.
    QFile module(folder.filePath(QStringLiteral("Plot.so")));
    module.open(QIODevice::WriteOnly);
    module.close();
    about.LibraryFile = module.fileName();
    ok &= save(about, out, "plotter-about", german);

    TzentValueConverterEditForm converter;
    converter.SetLanguage(language);
    converter.SetValue(1.5);
    ok &= save(converter, out, "plotter-value-converter", german);

    TzentFont font;
    font.Font = QFont(QStringLiteral("Arial"), 10);
    font.Font.setBold(true);
    font.Color = 0x0000FF;
    TMyFontDialog fontDialog(font, german ? QStringLiteral("Benutzerdefiniert") : QStringLiteral("Custom"), language);
    ok &= save(fontDialog, out, "plotter-font", german);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the argument check because QApplication takes Qt's own options, such as
    // -platform, out of argc and argv; only the two program arguments are then counted.
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: plotter_screenshots OUTPUT en|de\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Any second argument other than "de" gives English.
    const bool german = qstrcmp(argv[2], "de") == 0;
    // Set before the plotter is constructed, so that its construction already runs in the chosen
    // language.
    plotaddin::ApplyPlotAddInLanguage(german ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
    TPlotter plotter;
    plotter.setCountedObject(false);
    TPlotChart &chart = plotter.Chart();
    TChannels &channels = plotter.ChannelList();
    const double t0 = chart.XAxis()->Min;
    TChannel *speed = channels.At(0);
    TChannel *torque = channels.AddChannel(QString());
    speed->PlotChannel()->Name = speed->PlotChannel()->TitleText = german ? "Drehzahl" : "Speed";
    torque->PlotChannel()->Name = torque->PlotChannel()->TitleText = german ? "Moment" : "Torque";
    torque->PlotChannel()->Color = 0x00FF00;
    // 601 points, 0.1 s apart, with time counted in days: i = 600 lies 600 * 0.1 / 86400 days, or
    // 60 s, after the axis minimum.
    for (int i = 0; i <= 600; ++i) {
        const double t = t0 + i * 0.1 / 86400.0;
        // Swings between 10 and 90, one period taking about 251 points or 25 s.
        speed->PlotChannel()->AddXY(t, 50 + 40 * std::sin(i / 40.0));
        // Swings between 10 and 50, with 10 added on every 50th point, which makes a one-sample
        // spike each 5 s; the first point is 30 + 20 + 10 = 60.
        torque->PlotChannel()->AddXY(t, 30 + 20 * std::cos(i / 25.0) + (i % 50 == 0 ? 10 : 0));
    }
    plotter.Start();
    QWidget *window = plotter.Widget();
    window->resize(900, 520);
    window->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString file = QDir(out).filePath(german ? "plotter-window-de.png" : "plotter-window-en.png");
    // Unlike the dialogs, a window picture that cannot be written ends the program at once with 1.
    if (!window->grab().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(file));

    // At the size of a new document window, where the toolbar does not fit.
    window->resize(537, 377);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString smallFile = QDir(out).filePath(german ? "plotter-window-small-de.png" : "plotter-window-small-en.png");
    if (!window->grab().save(smallFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(smallFile));
        return 1;
    }
    std::printf("%s\n", qPrintable(smallFile));
    // The event passes after ApplyLook below also carry out this resize, so the dark picture has
    // the full size again.
    window->resize(900, 520);

    // The same window in the program's dark style.
    QApplication::setPalette(StyleColors::DarkPalette());
    TPlotterForm::TLook dark;
    dark.Dark = true;
    // The index into Colors is also the style colour's number, so the order of the array must
    // match that numbering.
    for (int i = 0; i < int(dark.Colors.size()); ++i)
        dark.Colors[size_t(i)] = ZentColors::ToQColor(StyleColors::GetStyleColor(i, true));
    plotter.Form()->ApplyLook(dark);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString darkFile = QDir(out).filePath(german ? "plotter-window-dark-de.png" : "plotter-window-dark-en.png");
    if (!window->grab().save(darkFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(darkFile));
        return 1;
    }
    std::printf("%s\n", qPrintable(darkFile));
    // The default look and the style's own palette come back before the dialogs are rendered,
    // which would otherwise inherit the dark palette.
    plotter.Form()->ApplyLook({});
    QApplication::setPalette(QApplication::style()->standardPalette());
    plotter.Stop();
    // Runs last because it adds an annotation to the chart, which would otherwise appear in the
    // window pictures.
    return saveDialogs(plotter, out, german) ? 0 : 1;
}
