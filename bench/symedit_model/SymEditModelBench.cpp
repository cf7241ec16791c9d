// The symbol editor's model on large files: opening (library load, copy, validation, kept
// text) against the library's load alone, full and incremental validation, the unchanged
// IsModified, and validation of two pathological files.
//
//   bench_symedit_model               prints BENCH lines
//   bench_symedit_model --dump FILE   prints the model of FILE, one line per item
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/ModelDump.h"
#include "symedit/model/ModelUi.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace symedit;

namespace {

// A library beside the program wins over the path set at build time. Needs the application object,
// which knows the program's folder.
QString libraryPath()
{
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MivoSym.so"));
    return QFileInfo::exists(local) ? local : QStringLiteral(MIVOSYM_SERVER_MODULE);
}

// Used by the factory that attach installs, so main sets it before any model loads a file.
std::shared_ptr<TIInterfaceHelper> g_helper;

// Must run before the model loads, since the load gets its library through the factory. The model
// keeps the address of ui, so callers declare ui first and it outlives the model.
void attach(TAppSymbols &m, IModelUi &ui)
{
    // J1939 groups stay J1939 groups, as the file says.
    m.SetJ1939Support(true);
    m.SetUi(&ui);
    m.SetLibraryFactory([](ComPtr<ISymbols> &lib, QString &error) { return g_helper->GetISymbolsObject(lib, error); });
}

// On failure why holds the load's own message or, if that is empty, the parser's description with
// its line. The full validation is part of the open and so of open_ms.
bool open(TAppSymbols &m, const QString &file, QString &why)
{
    TParseErrorInfo err;
    if (!m.LoadFromFile(file, ftNormal, why, err)) {
        if (why.isEmpty())
            why = QStringLiteral("%1 (line %2)").arg(err.sDescription).arg(err.nLine);
        return false;
    }
    m.SetFileState(fsOpen);
    m.Validate();
    return true;
}

void writeText(const QString &file, const QString &text)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.toUtf8());
}

// Eight variables of 8 bits start at 0, 8 up to 56 and fill the 8 bytes without overlap. The
// limits fit an unsigned byte: 0 * 0.125 - 20 = -20 and 255 * 0.125 - 20 = 11.875.
QString bigFile()
{
    QString t;
    QTextStream s(&t);
    s << "FormatVersion=6.0 // generated\nTitle=\"Large\"\n{ENUMS}\nEnum=State\n";
    for (int i = 0; i < 8; ++i)
        s << i << "=\"State " << i << "\"\n";
    s << "{SENDRECEIVE}\n";
    for (int m = 0; m < 5000; ++m) {
        s << "[Message_" << m << "] // generated message number " << m << " of the large benchmark file\n";
        s << "ID=" << QString::number(0x100 + m, 16).toUpper() << "h\nType=Extended\nLen=8\nPeriod=100\n";
        for (int v = 0; v < 8; ++v)
            s << "Var=Signal_" << m << "_" << v << (v % 3 == 0 ? " signed " : " unsigned ") << v * 8 << ",8"
              << (v % 4 == 0 ? " /m" : "") << " /u:\"km/h\" /f:0.125 /o:-20 /min:-20 /max:11.875"
              << (v == 7 ? " /e:State" : "") << " // variable " << v << "\n";
    }
    return t;
}

// All 1,000 symbols claim the same ID range, so each one collides with every other: 499,500 pairs.
QString rangeFile()
{
    QString t;
    QTextStream s(&t);
    s << "FormatVersion=6.0\nTitle=\"Ranges\"\n{RECEIVE}\n";
    for (int m = 0; m < 1000; ++m)
        s << "[Range_" << m << "]\nID=100h-1FFh\nLen=8\nVar=V" << m << " unsigned 0,8\n";
    return t;
}

// 1785 bytes are 14,280 bits, and the modulus keeps a start plus 512 within them. Starts lie 64
// bits apart, so each variable overlaps up to seven following ones.
QString rawFile()
{
    QString t;
    QTextStream s(&t);
    s << "FormatVersion=6.0\nTitle=\"Raw\"\n{SEND}\n[Group]\nID=18FEF100h\nType=J1939\nMultipacket=True\nLen=1785\n";
    for (int v = 0; v < 200; ++v)
        s << "Var=Raw_" << v << " raw " << (v * 64) % (14280 - 512) << ",512\n";
    return t;
}

// The smallest time is kept because other load on the machine can only lengthen a round. f runs in
// each round, so its effects on shared objects remain for the next one.
template <class F>
double bestMs(int rounds, F &&f)
{
    double best = 1e18;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void bench(const char *name, double value, const char *unit) { std::printf("BENCH symedit_model.%s %.3f %s\n", name, value, unit); }

int dump(const QString &file)
{
    TSilentModelUi ui;
    TAppSymbols m;
    attach(m, ui);
    QString why;
    if (!open(m, file, why)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(why));
        return 1;
    }
    const QByteArray text = DumpModel(m).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // After the application, which libraryPath needs, and before the dump branch, which loads
    // through the helper too.
    g_helper = std::make_shared<TIInterfaceHelper>(false, libraryPath());
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--dump"))
        return dump(args[2]);
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: %s [--dump FILE]\n", argv[0]);
        return 2;
    }

    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("Large.sym"));
    const QString ranges = dir.filePath(QStringLiteral("Ranges.sym"));
    const QString raw = dir.filePath(QStringLiteral("Raw.sym"));
    writeText(big, bigFile());
    writeText(ranges, rangeFile());
    writeText(raw, rawFile());
    std::printf("BENCH symedit_model.file_mb %.2f MB\n", double(QFileInfo(big).size()) / 1e6);

    TSilentModelUi ui;
    // The baseline for open_to_parse: the library alone, without the model's copy and validation.
    // The wait is timed too, so the figure runs until the library reports the load as finished.
    const double parse = bestMs(3, [&] {
        ComPtr<ISymbols> lib;
        QString why;
        g_helper->GetISymbolsObject(lib, why);
        lib->LoadFromFile(big);
        ui.WaitUntil([&lib] { return lib->GetLoadFinished(); });
    });
    auto model = std::make_unique<TAppSymbols>();
    QString why;
    const double openMs = bestMs(3, [&] {
        // A fresh model for each round, so that none opens over a loaded file; dropping the
        // previous one falls into the time. The last round's model serves the figures below.
        model = std::make_unique<TAppSymbols>();
        attach(*model, ui);
        if (!open(*model, big, why))
            std::fprintf(stderr, "open failed: %s\n", qPrintable(why));
    });
    bench("parse_ms", parse, "ms");
    bench("open_ms", openMs, "ms");
    bench("open_to_parse", openMs / parse, "ratio");
    bench("validate_full_ms", bestMs(5, [&] { model->Validate(); }), "ms");

    constexpr int edits = 2000;
    const double editMs = bestMs(3, [&] {
        for (int i = 0; i < edits; ++i) {
            TSymbol *s = model->GetSymbol((i * 37) % model->Count());
            TVariable *v = s->Multiplexors().GetMultiplexor(0)->Variables().GetVariable(i % 8);
            // Setting the position to itself goes through the edit call but leaves the layout as
            // it was, so all rounds validate the same data.
            v->SetPosition(v->BytePos(), v->BitPos());
            model->ValidateChanged();
        }
    });
    // Milliseconds for 2,000 edits into microseconds for one: 3 ms would print as 1.5.
    bench("revalidate_one_us", editMs * 1000 / edits, "us");

    model->Validate();
    constexpr int asks = 100000;
    bool modified = false;
    // The model was edited above (positions set to themselves): take the kept text again.
    model->UpdateFileBuffer(big, ssNormal);
    const double askMs = bestMs(3, [&] {
        // After a first true the || skips the remaining calls and the time no longer counts; the
        // message below tells of that case.
        for (int i = 0; i < asks; ++i)
            modified = modified || model->IsModified(ssNormal);
    });
    bench("ismodified_unchanged_us", askMs * 1000 / asks, "us");
    if (modified)
        std::fprintf(stderr, "IsModified reported a change\n");

    double worst = 0;
    // Prints the slower of the two files, each by its best of five rounds. A file that fails to
    // open is reported and left out.
    for (const QString &file : {ranges, raw}) {
        TAppSymbols m;
        attach(m, ui);
        if (!open(m, file, why)) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(why));
            continue;
        }
        worst = std::max(worst, bestMs(5, [&] { m.Validate(); }));
    }
    bench("validate_pathological_ms", worst, "ms");
    return 0;
}
