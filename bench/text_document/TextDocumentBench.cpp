// Text documents on a generated 20 MB, 400,000-line symbol-like file: the
// open rate (read, UTF-8 check, decode, lines) against QFile::readAll plus
// QString::fromUtf8 in the same run, commenting and uncommenting every line
// in the editor (one undo step each), and the highlighter's rate.
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextFile.h"
#include "veltrix/app/TextSelection.h"
#include "veltrix/ui/editor/MemoHighlighter.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

void bench(const char *name, double value, const char *unit) { std::printf("BENCH %s %.3f %s\n", name, value, unit); }

QByteArray generate(int lines)
{
    QByteArray text;
    text.reserve(lines * 52);
    for (int i = 0; i < lines; ++i) {
        switch (i % 8) {
        case 0: text += "[Symbol" + QByteArray::number(i) + "]\r\n"; break;
        case 1: text += "ID=" + QByteArray::number(0x100 + i % 0x700, 16) + "h // m\xC3\xB6tor frame number " + QByteArray::number(i) + "\r\n"; break;
        case 2: text += "Len=8\r\n"; break;
        default: text += "Var=Signal" + QByteArray::number(i) + " unsigned " + QByteArray::number(i % 64) + ",8 /u:rpm /f:0.25\r\n"; break;
        }
    }
    return text;
}

template <class F>
double seconds(F f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.sym");
    const int lineCount = 400000;
    QByteArray bytes = generate(lineCount);
    while (bytes.size() < 20 * 1024 * 1024)
        bytes += "// padding line to reach the size of a large symbol file\r\n";
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    const double mb = bytes.size() / (1024.0 * 1024.0);

    double baseline = 1e9;
    double ours = 1e9;
    TTextFileContent content;
    for (int round = 0; round < 3; ++round) {
        baseline = qMin(baseline, seconds([&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QString s = QString::fromUtf8(f.readAll());
            if (s.isEmpty())
                std::abort();
        }));
        ours = qMin(ours, seconds([&] {
            QString error;
            if (!TextFile::Read(path, true, &content, &error))
                std::abort();
        }));
    }
    bench("text_document_open_rate", mb / ours, "MB/s");
    bench("text_document_baseline_rate", mb / baseline, "MB/s");
    bench("text_document_open_ratio", baseline / ours, "ratio");

    TDocuments docs;
    docs.AddBuiltInTypes();
    auto *doc = qobject_cast<TTextDocument *>(docs.Add(kKindText, QString()));
    const QStringList lines = content.lines.mid(0, lineCount);
    const QString text = lines.join(u'\n');
    doc->SetText(text);
    doc->CreateNewWindow();
    TPlusMemo *memo = doc->Editor();
    memo->document()->clearUndoRedoStacks();
    memo->selectAll();
    const double comment = seconds([&] { doc->Selection()->Comment(QStringLiteral("//")); });
    bench("text_document_comment_all", comment, "s");
    memo->selectAll();
    const double uncomment = seconds([&] { doc->Selection()->Uncomment(QStringLiteral("//")); });
    bench("text_document_uncomment_all", uncomment, "s");
    const bool back = memo->toPlainText() == text;
    int steps = 0;
    while (memo->document()->isUndoAvailable() && steps < 10) {
        memo->undo();
        ++steps;
    }
    bench("text_document_undo_steps", steps, "steps");
    if (!back || memo->toPlainText() != text) {
        std::fprintf(stderr, "the text after uncommenting or undoing differs from the original\n");
        return 1;
    }

    // The text control alone making the same edits: the prefix put before
    // every line and taken away again, one edit per line in one undo step,
    // positions counted along and the text's one format looked up once. That
    // is the floor of any change line by line, and no other public way of
    // making the change comes below it: one replacement of the whole range,
    // or setting the whole new text, costs more than twice as much (and the
    // latter loses the undo history). So the ratios show the editor's own
    // share apart from the machine's load.
    QTextDocument plain;
    plain.setPlainText(text);
    auto eachLine = [&](auto edit) {
        QTextCursor c(&plain);
        c.beginEditBlock();
        int position = 0;
        for (const QString &line : lines)
            position = edit(c, position, int(line.size()));
        c.endEditBlock();
    };
    const double floor = seconds([&] {
        eachLine([prefix = QStringLiteral("//")](QTextCursor &c, int position, int length) {
            c.setPosition(position);
            c.insertText(prefix, QTextCharFormat());
            return position + length + 3;
        });
    });
    bench("text_document_comment_floor", floor, "s");
    bench("text_document_comment_ratio", comment / floor, "ratio");
    const double uncommentFloor = seconds([&] {
        eachLine([](QTextCursor &c, int position, int length) {
            c.setPosition(position);
            c.setPosition(position + 2, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            return position + length + 1;
        });
    });
    bench("text_document_uncomment_floor", uncommentFloor, "s");
    bench("text_document_uncomment_ratio", uncomment / uncommentFloor, "ratio");

    TMemoHighlighter h(nullptr);
    QTextCharFormat f;
    for (const char *w : {"ID", "Len", "Var", "unsigned", "signed", "Mux", "Type"})
        h.AddKeyword(QString::fromLatin1(w), f);
    for (const char *o : {"=", ",", "/", "[", "]"})
        h.AddKeyword(QString::fromLatin1(o), f, false);
    h.AddStartStopKey(QStringLiteral("//"), QString(), f, false);
    size_t spans = 0;
    const double hl = seconds([&] {
        int state = -1;
        for (const QString &l : lines)
            spans += size_t(h.Spans(l, state, &state).size());
    });
    bench("text_document_highlight_rate", lines.size() / hl, "lines/s");
    return spans > 0 ? 0 : 1;
}
