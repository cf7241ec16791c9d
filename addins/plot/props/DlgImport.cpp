/*
 * Lets the user pick the source of a trace import and turns the choice into a tracer.
 * TVTImportHost reads the open tracers, project files and library folder from the host
 * application, and Initialize puts them into two lists. A selection in one list clears the other,
 * and accept or Browse stores either a document name or a file path. PickImportSource runs these
 * steps in order and, after the dialog has closed, looks up the tracer by name or opens the file
 * in the host. Initialize has to come before Run, or the lists are empty.
 */
#include "addins/plot/props/DlgImport.h"

#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/props/PropsTexts.h"
#include "common/AfxMessageBox.h"
#include "common/BusyCursor.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentListView.h"
#include "platform/registry/Registry.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/Veltrix6/Windows.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace plotprops;

namespace {

const QLatin1String kTracerKind("{ABF79C99-1166-4A10-90D3-5058EB7E94C5}");
// Its hex digits mix upper and lower case, so kinds are compared without regard to case.
const QLatin1String kFileKind("{BD403830-4B7E-450f-95F5-29DBCEFC83A0}");
constexpr int kFileRole = Qt::UserRole + 1;  // a project row's file; empty for a tracer row
constexpr int kMaxHeaderLines = 50;

// The characters Windows-1252 puts at 0x80..0x9F (0: unassigned, kept as the C1 control).
const char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes outside 0x80..0x9F have the same number in Unicode and are taken over directly. For
// example 0x80 becomes U+20AC through the table, 0x81 has a 0 there and stays U+0081, and 0xE4
// stays U+00E4.
QString fromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = uchar(c);
        text.append(b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

QString decodeLine(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the line an error at once, instead of being
    // kept for a next call that never comes. The decoding happens on conversion to QString, so
    // hasError has to be asked after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : text;
}

bool isTracerWindow(IVTWindow *window)
{
    return window->Kind().compare(kTracerKind, Qt::CaseInsensitive) == 0
           || window->ObjectKind().compare(kTracerKind, Qt::CaseInsensitive) == 0;
}

// Goes from the window through its object to the trace window interface. An empty pointer at any
// step gives an empty result, so callers need no checks of their own before the call.
ComPtr<IVTTracer> tracerOfWindow(IVTWindow *window)
{
    ComPtr<IDispatch> object = window ? window->Object() : ComPtr<IDispatch>();
    ComPtr<IVTTraceWindow> trace = object ? object.as<IVTTraceWindow>() : ComPtr<IVTTraceWindow>();
    return trace ? trace->Tracer() : ComPtr<IVTTracer>();
}

} // namespace

// --- TVTImportHost ----------------------------------------------------------------

void TVTImportHost::WalkProject(IVTProjectItems *items, const std::function<bool(const QString &)> &isOpen,
                                QList<TImportProjectFile> &out, const QString &prefix)
{
    const int count = items ? items->Count() : 0;
    // The host's collections count from 1. The index is passed as a number because Item also takes
    // a name, as the document lookups below do.
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTProjectItem> item = items->Item(Variant(int32_t(i)));
        if (!item)
            continue;
        const QString name = item->Name();
        if (item->Kind().compare(kFileKind, Qt::CaseInsensitive) == 0
            && name.endsWith(QLatin1String(".trc"), Qt::CaseInsensitive)) {
            ComPtr<IDispatch> object = item->Object();
            ComPtr<VTFile> file = object ? object.as<VTFile>() : ComPtr<VTFile>();
            const QString fullName = file ? file->FullName() : QString();
            if (!fullName.isEmpty() && !isOpen(fullName))
                out.append({prefix + name, fullName});
        }
        // Children are looked for under items of each kind, files included. The prefix grows by
        // one folder per level, so a.trc in Sub under Main gets the caption Main\Sub\a.trc.
        ComPtr<IVTProjectItems> children = item->ProjectItems();
        if (children && children->Count() > 0)
            WalkProject(children.get(), isOpen, out, prefix + name + QLatin1Char('\\'));
    }
}

// A tracer window without a document or tracer still gives a row, with empty text in the place of
// what is missing.
QList<TImportTracerRow> TVTImportHost::OpenTracers()
{
    QList<TImportTracerRow> rows;
    ComPtr<IVTWindows> windows = m_app ? m_app->Windows() : ComPtr<IVTWindows>();
    const int count = windows ? windows->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTWindow> window = windows->Item(Variant(int32_t(i)));
        if (!window || !isTracerWindow(window.get()))
            continue;
        ComPtr<IVTDocument> doc = window->Document();
        ComPtr<IVTTracer> tracer = tracerOfWindow(window.get());
        rows.append({doc ? doc->Name() : QString(), tracer ? tracer->Description() : QString()});
    }
    return rows;
}

QList<TImportProjectFile> TVTImportHost::ProjectTraceFiles()
{
    QList<TImportProjectFile> files;
    ComPtr<IDispatch> active = m_app ? m_app->ActiveProject() : ComPtr<IDispatch>();
    ComPtr<IVTProject> project = active ? active.as<IVTProject>() : ComPtr<IVTProject>();
    if (!project)
        return files;
    // m_app needs no check here: a project was found, which is only possible with an application.
    ComPtr<IVTDocuments> docs = m_app->Documents();
    // An open file is listed once, as its tracer.
    const auto isOpen = [&docs](const QString &fullName) {
        try {
            // Without a documents collection nothing counts as open, and the file is listed.
            return docs && docs->Item(Variant(fullName));
        } catch (...) {
            return false;  // the collection raises for a name it does not hold
        }
    };
    // The temporary pointer from ProjectItems lives until the end of this statement, which covers
    // the whole walk.
    WalkProject(project->ProjectItems().get(), isOpen, files);
    return files;
}

// A missing application, key or value and a raised error all end in an empty string, which
// Initialize shows as "no library folder".
QString TVTImportHost::LibraryFolder()
{
    if (!m_app)
        return {};
    try {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(m_app->RegistryRoot() + QStringLiteral("\\Trace"))
            || !reg.ValueExists(QStringLiteral("DefaultPath")))
            return {};
        const QString path = reg.ReadString(QStringLiteral("DefaultPath"));
        ComPtr<IVTDocuments> docs = m_app->Documents();
        return docs ? docs->TranslateFileName(path) : path;
    } catch (...) {
        return {};
    }
}

bool TVTImportHost::German() { return plotaddin::PlotAddInLanguage() == 7; }

// The dialog hands over a name and not a pointer, so the document may have been closed in the
// meantime. Item then raises, and the result is empty.
ComPtr<IVTTracer> TVTImportHost::TracerOf(const QString &documentName)
{
    ComPtr<IVTDocuments> docs = m_app ? m_app->Documents() : ComPtr<IVTDocuments>();
    ComPtr<IVTDocument> doc;
    try {
        doc = docs ? docs->Item(Variant(documentName)) : ComPtr<IVTDocument>();
    } catch (...) {
        return {};
    }
    return doc ? tracerOfWindow(doc->ActiveWindow().get()) : ComPtr<IVTTracer>();
}

// --- TImportDialog -------------------------------------------------------------------

QString TImportDialog::TraceDescription(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QByteArray key("$DESCRIPTION=");
    // Blank lines and lines without a semicolon count towards the limit as well.
    for (int n = 0; n < kMaxHeaderLines && !file.atEnd(); ++n) {
        // The limit keeps a file without line breaks from being read whole. A longer line arrives
        // in pieces, and each piece counts as a line.
        QByteArray line = file.readLine(64 * 1024);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const qsizetype semicolon = line.indexOf(';');
        if (line.isEmpty() || semicolon < 0)
            continue;
        // The key counts only behind the first semicolon. In ";$DESCRIPTION=abc" the semicolon is
        // at 0, the key is found at 1 and is 13 bytes long, so the text from 14 on, "abc", is
        // returned.
        const qsizetype at = line.indexOf(key, semicolon + 1);
        if (at >= 0)
            return decodeLine(line.mid(at + key.size()));
    }
    return {};
}

// Both lists share this setup. Sorting stays off so that rows keep the order of filling: tracers
// first, then project files.
TzentListView *TImportDialog::makeList()
{
    auto *list = new TzentListView;
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSortingEnabled(false);
    list->setHeaderLabels({ZentGetResourceString(DlgImport_ColumnFileName), ZentGetResourceString(DlgImport_ColumnDescription)});
    list->header()->setStretchLastSection(true);
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list] { selected(list); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] {
        if (!list->selectedItems().isEmpty())
            accept();
    });
    return list;
}

TImportDialog::TImportDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setWindowTitle(ZentGetResourceString(DlgImport_Caption));
    m_list1 = makeList();
    m_list1->setObjectName(QStringLiteral("CurrentTracersList"));
    m_list2 = makeList();
    m_list2->setObjectName(QStringLiteral("TraceFilesList"));
    auto *topPanel = new QWidget;
    auto *top = new QVBoxLayout(topPanel);
    top->setContentsMargins(0, 0, 0, 0);
    auto *currentCaption = new QLabel(QStringLiteral(" ") + ZentGetResourceString(DlgImport_CurrentTracers));
    currentCaption->setBuddy(m_list1);
    top->addWidget(currentCaption);
    top->addWidget(m_list1);
    auto *bottomPanel = new QWidget;
    auto *bottom = new QVBoxLayout(bottomPanel);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_libraryCaption = new QLabel;
    m_libraryCaption->setObjectName(QStringLiteral("LibraryCaption"));
    m_libraryCaption->setBuddy(m_list2);
    bottom->addWidget(m_libraryCaption);
    bottom->addWidget(m_list2);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(topPanel);
    splitter->addWidget(bottomPanel);

    m_browse = new QPushButton(ZentGetResourceString(DlgImport_BrowseButton));
    m_browse->setObjectName(QStringLiteral("BrowseButton"));
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(m_browse, &QPushButton::clicked, this, &TImportDialog::Browse);
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("OkButton"));
    m_ok->setDefault(true);
    // Stays disabled until selected() sees a chosen row; Browse closes the dialog without it.
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &TImportDialog::accept);
    auto *cancel = new QPushButton(ZentGetResourceString(Plotter_CancelButton));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *help = new QPushButton(ZentGetResourceString(Plotter_HelpButton));
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(11000); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_browse);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(455, 350);
}

// Rows are appended and the lists are not emptied first, so this is meant to run once per dialog.
// Descriptions are read from each listed file, which can take a while, hence the busy cursor.
void TImportDialog::Initialize(IImportHost &host, const QString &lastDocumentName)
{
    TBusyCursor busy;
    if (host.German())
        m_browse->setMinimumWidth(m_browse->sizeHint().width() + 20);
    for (const TImportTracerRow &row : host.OpenTracers()) {
        auto *item = new QTreeWidgetItem(m_list1, {row.DocumentName, row.Description});
        // The row already belongs to the list, so selecting it raises the selection signal and
        // thereby enables OK.
        if (!lastDocumentName.isEmpty() && row.DocumentName.compare(lastDocumentName, Qt::CaseInsensitive) == 0)
            item->setSelected(true);
    }
    for (const TImportProjectFile &file : host.ProjectTraceFiles()) {
        auto *item = new QTreeWidgetItem(m_list1, {file.Caption, TraceDescription(file.FullName)});
        item->setToolTip(0, file.Caption);
        // The path under this role is what accept() uses to tell a file row from a tracer row.
        item->setData(0, kFileRole, file.FullName);
    }
    m_strLibraryTracePath = host.LibraryFolder();
    if (m_strLibraryTracePath.isEmpty()) {
        m_libraryCaption->setText(ZentGetResourceString(DlgImport_NoLibraryDirForTraceFiles));
    } else {
        m_libraryCaption->setText(QStringLiteral(" ") + ZentGetResourceString(DlgImport_TraceFiles) + QStringLiteral(" ")
                                  + m_strLibraryTracePath + QStringLiteral(":"));
        // accept() appends the bare file name to this path, so it has to end in a separator:
        // C:\Traces becomes C:\Traces/ and then C:\Traces/a.trc. The caption above was built
        // before, without it.
        if (!m_strLibraryTracePath.endsWith(QLatin1Char('/')) && !m_strLibraryTracePath.endsWith(QLatin1Char('\\')))
            m_strLibraryTracePath += QLatin1Char('/');
        const QDir folder(m_strLibraryTracePath);
        QList<QTreeWidgetItem *> rows;
        // Takes files directly in the folder, not those in subfolders. A folder that does not
        // exist gives no rows.
        for (const QString &name : folder.entryList({QStringLiteral("*.trc")}, QDir::Files, QDir::Name))
            rows.append(new QTreeWidgetItem({name, TraceDescription(folder.filePath(name))}));
        m_list2->addTopLevelItems(rows);
    }
    for (TzentListView *list : {m_list1, m_list2})
        list->setColumnWidth(0, list->viewport()->width() / 3);
}

void TImportDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The widths set in Initialize came from a viewport that had not been laid out yet, so they
    // are computed again for the real size.
    for (TzentListView *list : {m_list1, m_list2})
        list->setColumnWidth(0, list->viewport()->width() / 3);
}

void TImportDialog::selected(TzentListView *list)
{
    // Clearing a list also raises the signal. An empty selection is no choice and must not clear
    // the other list.
    if (list->selectedItems().isEmpty())
        return;
    m_ok->setEnabled(true);
    TzentListView *other = list == m_list1 ? m_list2 : m_list1;
    // Keeps the clearing from calling back into this method for the other list.
    const QSignalBlocker block(other);
    other->clearSelection();
}

void TImportDialog::Browse()
{
    TOpenSaveFileDialog dialog(this);
    dialog.Filter = ZentGetResourceString(DlgImport_OpenFilter);
    dialog.DefaultExt = QStringLiteral("trc");
    dialog.Options = osHideReadOnly | osMustExist;
    if (!dialog.DoFileOpen() || dialog.FileName.isEmpty())
        return;
    m_list1->clearSelection();
    m_list2->clearSelection();
    m_strTraceFile = dialog.FileName;
    m_strTracerDoc.clear();
    // Calls the base class directly, because this class's accept() would take the choice from the
    // lists. Cancelling the file dialog returned earlier, with the selections untouched.
    QDialog::accept();
}

// Stores the selected row as the result. The first list is asked first; a row there with no stored
// path is a tracer, known by its document name. Each branch clears the other string, so a result
// left from before cannot show up beside the new one.
void TImportDialog::accept()
{
    if (const QList<QTreeWidgetItem *> one = m_list1->selectedItems(); !one.isEmpty()) {
        const QString file = one.first()->data(0, kFileRole).toString();
        if (file.isEmpty()) {
            m_strTracerDoc = one.first()->text(0);
            m_strTraceFile.clear();
        } else {
            m_strTraceFile = file;
            m_strTracerDoc.clear();
        }
    } else if (const QList<QTreeWidgetItem *> two = m_list2->selectedItems(); !two.isEmpty()) {
        m_strTraceFile = m_strLibraryTracePath + two.first()->text(0);
        m_strTracerDoc.clear();
    }
    QDialog::accept();
}

namespace {
TImportDialog::TPresenter &presenter()
{
    static TImportDialog::TPresenter p;
    return p;
}
} // namespace

// After the swap p holds the previous presenter, so a caller can put it back when done.
TImportDialog::TPresenter TImportDialog::SetPresenter(TPresenter p)
{
    std::swap(presenter(), p);
    return p;
}

int TImportDialog::Run()
{
    if (presenter())
        return presenter()(*this);
    if (!DesktopAvailable())
        return QDialog::Rejected;
    return exec();
}

TImportSource PickImportSource(IVTApplication *app, const QString &lastDocumentName, QWidget *parent)
{
    TVTImportHost host(app);
    TImportDialog dialog(parent);
    dialog.Initialize(host, lastDocumentName);
    if (dialog.Run() != QDialog::Accepted)
        return {};
    // A tracer choice returns no file name; the caller gets an empty tracer if the document has
    // gone.
    if (!dialog.TracerDocument().isEmpty())
        return {host.TracerOf(dialog.TracerDocument()), QString()};
    if (dialog.TraceFile().isEmpty() || !app)
        return {};
    ComPtr<IVTDocuments> docs = app->Documents();
    ComPtr<IVTDocument> doc =
        docs ? docs->Open(dialog.TraceFile(), Variant(QStringLiteral("auto")), Variant(false)) : ComPtr<IVTDocument>();
    // The file name is returned even if the opened document gives no tracer yet, so the caller can
    // look for it later.
    return {doc ? tracerOfWindow(doc->ActiveWindow().get()) : ComPtr<IVTTracer>(), dialog.TraceFile()};
}
