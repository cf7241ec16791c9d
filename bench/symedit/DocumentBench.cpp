// The document's figures over a generated file of 5,000 symbols with ten
// variables each (55,000 elements):
//   symedit.open_ms           Open to the painted navigator and Symbols page, first in the process (target 400 ms)
//   symedit.open_warm_ms      the same again (target 120 ms)
//   symedit.window_share_ms   the window's part after the model's load returned, first and warm (100 / 40 ms)
//   symedit.select_symbol_ms  a symbol node shown (target 5 ms)
//   symedit.select_root_ms    the Symbols root shown again with its 5,000 rows (target 20 ms)
//   symedit.save_question_ms  the save question of the unchanged file (target 5 ms)
//   symedit.preview_first_page_ms  the model's text in the print preview, its first page
//                             painted (target 100 ms); symedit.savetostring_ms the model's share
//   symedit.commit_us_p50, symedit.commit_ms_p99  1,000 page commits of names, CAN IDs, start bits
//                             and data types through the page handlers (p99 target 4 ms)
//   symedit.commit_rows_touched  navigator nodes and list rows refreshed per page commit (mean)
//   symedit.commit_file_ms    the CAN ID mask and unique-variables commits, which revalidate the
//                             whole file (target 30 ms)
//   symedit.list_edit_ms      one name cell edited in the 5,000-row symbols list (target 4 ms)
//   symedit.rename_ms         a symbol renamed in place in the navigator, sorted in among its
//                             5,000 siblings (target 4 ms)

#include "bench/symedit/DocumentBench.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/FrmPreview.h"
#include "symedit/ui/NavigatorCommands.h"
#include "symedit/ui/NavigatorTree.h"
#include "common/controls/ZentTreeView.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/PageEdits.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/PropertyTags.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"

#include <QCheckBox>
#include <QSpinBox>
#include "symedit/views/GlobalMisc.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString writeLargeFile(const QString &folder)
{
    QByteArray text = "FormatVersion=6.0 // Do not edit this line!\nTitle=\"Large\"\n\n{RECEIVE}\n";
    text.reserve(6 << 20);
    for (int s = 0; s < 5000; ++s) {
        text += "\n[Message" + QByteArray::number(s) + "]\nID=" + QByteArray::number(0x10000 + s, 16).toUpper() + "h\nType=Extended\nLen=8\n";
        for (int v = 0; v < 10; ++v)
            text += "Var=Value" + QByteArray::number(s) + "_" + QByteArray::number(v) + " unsigned " +
                    QByteArray::number(v * 6) + ",4 /u:\"rpm\" /f:0.5\n";
    }
    const QString file = QDir(folder).filePath(QStringLiteral("large.sym"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return file;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

template <class F> double timed(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

void runCommitBench(symedit::TDocument &doc, symedit::TMainForm &form, QTreeWidgetItem *symbols)
{
    using namespace symedit;
    TPropertyPages &pages = doc.PropertyArea().Pages();
    TPageEdits &pageEdits = doc.PropertyArea().Edits();
    std::vector<double> commits;
    long touched = 0;
    for (int i = 0; i < 1000; ++i) {
        QTreeWidgetItem *symbol = symbols->child(i * 13 % symbols->childCount());
        const int kind = i % 4;
        if (kind < 2) {
            doc.SelectNavigatorNode(symbol, 2 | 4 | 8);
            auto *edit = pages.Control<TzentEdit>(kind == 0 ? "eSymbolName" : "eSymbolCanIdFrom");
            const QString text = kind == 0 ? QStringLiteral("Renamed%1").arg(i)
                                           : QString::number(0x20000 + i, 16).toUpper() + QLatin1Char('h');
            pageEdits.ResetTouched();
            commits.push_back(timed([&] {
                edit->setText(text);
                edit->Commit();
            }));
            touched += pageEdits.TouchedCount();
        } else {
            doc.SelectNavigatorNode(symbol->child(i % symbol->childCount()), 2 | 4 | 8);
            if (kind == 2) {
                auto *start = pages.Control<QSpinBox>("udVarBitStart");
                pageEdits.ResetTouched();
                commits.push_back(timed([&] { start->setValue(start->value() == 60 ? 61 : 60); }));
                touched += pageEdits.TouchedCount();
            } else {
                auto *type = pages.Control<TzentComboBox>("cbVarDataType");
                if (!type)
                    continue;
                pageEdits.ResetTouched();
                commits.push_back(timed([&] {
                    type->setCurrentIndex(type->currentIndex() == 4 ? 5 : 4);
                    emit type->OnChange();
                }));
                touched += pageEdits.TouchedCount();
            }
        }
    }
    std::printf("BENCH symedit.commit_us_p50 %.0f us\n", percentile(commits, 0.5) * 1000);
    std::printf("BENCH symedit.commit_ms_p99 %.2f ms\n", percentile(commits, 0.99));
    std::printf("BENCH symedit.commit_rows_touched %.1f rows\n", double(touched) / double(commits.size()));

    doc.SelectNavigatorNode(symbols, 2 | 4 | 8);
    auto *mask = pages.Control<TzentEdit>("eSymbolsCanIdMaskEx");
    std::vector<double> files;
    for (int i = 0; i < 6; ++i)
        files.push_back(timed([&] {
            mask->setText(i % 2 ? QStringLiteral("1FFFFFFFh") : QStringLiteral("7FFh"));
            mask->Commit();
        }));
    // Switched on, unique variables refresh every symbol's icons.
    auto *unique = pages.Control<QCheckBox>("cbSymbolsUniqueVars");
    for (int i = 0; i < 6 && unique; ++i)
        files.push_back(timed([&] { unique->click(); }));
    std::printf("BENCH symedit.commit_file_ms %.1f ms\n", median(files));

    TElementListModel &rows = doc.PropertyArea().List().Rows();
    int name = -1;
    for (int c = 0; c < rows.columnCount(); ++c)
        if (rows.Tag(c) == tags::SymbolName)
            name = c;
    std::vector<double> edits;
    for (int i = 0; i < 20 && name >= 0; ++i)
        edits.push_back(timed([&] { rows.setData(rows.index(i * 211 % rows.rowCount(), name), QStringLiteral("Cell%1").arg(i)); }));
    if (!edits.empty())
        std::printf("BENCH symedit.list_edit_ms %.2f ms\n", median(edits));
    form.Misc().SetFileModified(false);
}

// The label editor's Enter as the user gives it: the rename runs through the tree's events.
void runRenameBench(symedit::TDocument &doc, symedit::TMainForm &form, QTreeWidgetItem *symbols)
{
    using namespace symedit;
    auto *commands = new TNavigatorCommands(form, doc);
    auto *tree = qobject_cast<TzentTreeView *>(form.MainTree());
    std::vector<double> renames;
    for (int i = 0; i < 20 && tree; ++i) {
        QTreeWidgetItem *node = symbols->child(i * 241 % symbols->childCount());
        doc.SelectNavigatorNode(node, 2 | 4 | 8);
        commands->RenameSelectedItem();
        QLineEdit *editor = tree->LabelEditor();
        if (!editor)
            break;
        // Alternately to the front and the back of the sorted symbols.
        editor->setText(QStringLiteral("%1Renamed%2").arg(i % 2 ? QStringLiteral("Z") : QStringLiteral("A")).arg(i));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The rename's own work: the editor's commit and what it runs, before the window paints.
        renames.push_back(timed([&] {
            QCoreApplication::sendEvent(editor, &enter);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        }));
        if (!node->text(0).contains(QStringLiteral("Renamed")))
            std::printf("the rename did not reach the node\n");
        settle();
    }
    if (!renames.empty())
        std::printf("BENCH symedit.rename_ms %.2f ms\n", median(renames));
    delete commands;
    form.Misc().SetFileModified(false);
}

// One step each of the open and the selection figures, not inlined, so that a profiler can
// collect just them (callgrind's --toggle-collect='*benchOpenStep*' or '*benchSelectStep*').
[[gnu::noinline]] double benchOpenStep(symedit::TDocument &doc, symedit::TMainForm &form, const QString &file)
{
    return timed([&] {
        doc.OpenFile(file, symedit::omNormal);
        form.MainTree()->repaint();
        settle();
    });
}

[[gnu::noinline]] double benchSelectStep(symedit::TDocument &doc, QTreeWidgetItem *node)
{
    return timed([&] {
        doc.SelectNavigatorNode(node, 2 | 4 | 8);
        settle();
    });
}

} // namespace

// The open file's text in the print preview: the model writes it (its share printed beside),
// the preview lays it out on the printer's pages and paints the first one.
void runPreviewBench(symedit::TMainForm &form)
{
    using namespace symedit;
    QPrinter paper(QPrinter::HighResolution);
    paper.setFullPage(true);
    paper.setOutputFormat(QPrinter::PdfFormat);
    std::vector<double> totals, texts;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        QString text, error;
        form.Model().SaveToString(form.Misc().OpenFileName(), text, error, ssPreview);
        texts.push_back(t.nsecsElapsed() / 1e6);
        TPrintJob job;
        job.Lines = text.split(QLatin1Char('\n'));
        TPreviewForm preview(paper);
        preview.resize(1000, 700);
        preview.Show(job);
        preview.PaintBox()->grab();
        totals.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("BENCH symedit.preview_first_page_ms %.1f ms\n", median(totals));
    std::printf("BENCH symedit.savetostring_ms %.1f ms\n", median(texts));
}

void RunDocumentBench(symedit::TMainForm &form, const QString &folder)
{
    using namespace symedit;
    auto *doc = new TDocument(form);
    const QString file = writeLargeFile(folder);
    std::vector<double> opens;
    std::vector<double> shares;
    for (int i = 0; i < 3; ++i) {
        form.Misc().SetFileModified(false);
        opens.push_back(benchOpenStep(*doc, form, file));
        shares.push_back(opens.back() - doc->LastLoadMs());
        if (i == 0) {
            std::printf("BENCH symedit.open_ms %.1f ms\n", opens[0]);
            std::printf("BENCH symedit.window_share_fresh_ms %.1f ms\n", shares[0]);
        }
    }
    std::printf("BENCH symedit.open_warm_ms %.1f ms\n", std::min(opens[1], opens[2]));
    std::printf("BENCH symedit.window_share_ms %.1f ms\n", std::min(shares[1], shares[2]));

    QTreeWidgetItem *symbols = doc->Navigator().Root(nkSymbols);
    if (!symbols || symbols->childCount() < 5000) {
        std::printf("the large file did not open\n");
        return;
    }
    std::vector<double> selects;
    for (int i = 0; i < 40 && symbols && i < symbols->childCount(); ++i)
        selects.push_back(benchSelectStep(*doc, symbols->child(i * 97 % symbols->childCount())));
    std::printf("BENCH symedit.select_symbol_ms %.2f ms\n", median(selects));
    std::vector<double> roots;
    for (int i = 0; i < 10; ++i) {
        doc->SelectNavigatorNode(symbols->child(i), 2 | 4 | 8);
        QElapsedTimer t;
        t.start();
        doc->SelectNavigatorNode(symbols, 2 | 4 | 8);
        settle();
        roots.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("BENCH symedit.select_root_ms %.2f ms\n", median(roots));
    std::vector<double> questions;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        form.QuerySaveChanges();
        questions.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("BENCH symedit.save_question_ms %.2f ms\n", median(questions));

    runPreviewBench(form);
    runCommitBench(*doc, form, symbols);
    runRenameBench(*doc, form, symbols);
}
