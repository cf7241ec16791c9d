// The views offscreen: draining 1000 queued event lines into the output
// window's events pane, and opening a 200,000-line symbol text with
// highlighting in the text editor up to its first paint, against a plain
// QPlainTextEdit::setPlainText of the same text in the same run. The text
// is highlighted by the program's own symbol-file rules.
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/app/SymbolsLanguage.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/views/OutputWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void bench(const char *name, double value, const char *unit) { std::printf("BENCH %s %.3f %s\n", name, value, unit); }

QString symbolText(int lines)
{
    QString text;
    text.reserve(lines * 40);
    for (int i = 0; i < lines; ++i) {
        switch (i % 6) {
        case 0: text += QStringLiteral("[Symbol%1]\n").arg(i); break;
        case 1: text += QStringLiteral("ID=%1h // frame %2\n").arg(0x100 + i % 0x700, 0, 16).arg(i); break;
        case 2: text += QStringLiteral("Len=8\n"); break;
        default: text += QStringLiteral("Var=Signal%1 unsigned %2,8 /u:rpm\n").arg(i).arg(i % 64); break;
        }
    }
    return text;
}

// The time to the first paint of a shown editor after its text was set.
template <class Edit>
double openMs(Edit &edit, const QString &text)
{
    edit.resize(800, 600);
    edit.show();
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    edit.setPlainText(text);
    edit.viewport()->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    std::vector<double> drains;
    for (int run = 0; run < 5; ++run) {
        TOutputWindow window;
        window.resize(800, 300);
        window.show();
        window.SetActivePaneIndex(opEvents);
        QCoreApplication::processEvents();
        for (int i = 0; i < 9; ++i)
            window.PrintToEventsPane(QStringLiteral("warm %1").arg(i), 1, 1000);
        window.ProcessEvents();
        QElapsedTimer t;
        // Every tenth waiting line drains the queue: 1000 lines are 100 drains.
        t.start();
        for (int i = 0; i < 1000; ++i)
            window.PrintToEventsPane(QStringLiteral("CAN 1: error frame %1").arg(i), 1 + i % 3, quint64(i + 1) * 1000);
        window.ProcessEvents();
        window.EventsMemo()->viewport()->repaint();
        drains.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    bench("views.output_drain_ms", median(drains), "ms");

    // The symbol-file language with the keywords of the symbols library this build made.
    SymbolsLibrary::SetModulePath(QStringLiteral(VELTRIX_MIVOSYM_MODULE));
    const TSymbolsLanguage language(nullptr, false);
    QString keyword;
    if (!language.GetKeyword(0, &keyword)) {
        std::fprintf(stderr, "the symbols library gave no keywords\n");
        return 1;
    }
    const QString text = symbolText(200000);
    std::vector<double> plain, highlighted;
    for (int run = 0; run < 3; ++run) {
        QPlainTextEdit edit;
        plain.push_back(openMs(edit, text));
        TPlusMemo memo;
        memo.SetGutter(true);
        memo.SetLineNumbers(true);
        language.ConfigurePlusMemoSyntaxHighlighing(&memo);
        highlighted.push_back(openMs(memo, text));
    }
    const double p = median(plain);
    const double h = median(highlighted);
    bench("views.editor_open_ms", h, "ms");
    bench("views.editor_open_ratio", p > 0 ? h / p : 0, "ratio");
    return 0;
}
