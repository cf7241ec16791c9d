/*
 * Connects the window's print actions to one high-resolution printer and, while it is open, to the
 * preview. A print or preview begins in makeJob, which commits the active edit, takes the model as
 * text and fills a job with lines, keywords, style and date. PrintDocument lays that job out to
 * learn the page count, lets the presenter ask the user and then prints; ShowPrintPreview hands
 * the job to a preview form placed in the editor's area. m_preview tells the two modes apart: it
 * is null unless a preview is shown, and the preview's own commands do nothing then.
 */
#include "symedit/ui/PrintCommands.h"

#include "common/AfxMessageBox.h"
#include "common/ZentLanguage.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/FrmPreview.h"
#include "symedit/ui/PrintSelection.h"
#include "symedit/ui/SymbolPrinter.h"
#include "symedit/ui/WindowStatus.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/ui/texts/FormMainTexts.h"
#include "symedit/views/GlobalMisc.h"
#include "common/controls/ZentStatusBar.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>

namespace symedit {

namespace {

bool DefaultPrintPresenter(QPrinter &printer, int pageCount, bool withDialog)
{
    // Without a printer the quick print asks too: the dialog offers printing into a PDF file.
    if (!withDialog && !QPrinterInfo::defaultPrinter().isNull())
        return true;
    if (printer.fromPage() == 0)
        printer.setFromTo(1, pageCount);
    QPrintDialog dialog(&printer);
    // A count of 0 still gives the range 1 to 1, and the upper limit stops at 1000.
    dialog.setMinMax(1, std::max(1, std::min(pageCount, 1000)));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, TPrintCommands::SelectionOffered());
    return dialog.exec() == QDialog::Accepted;
}

bool DefaultSetupPresenter(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

// Held in a function's static, so the presenter is made on first use and shared by every
// TPrintCommands.
TPrintCommands::TPrintPresenter &PrintPresenter()
{
    static TPrintCommands::TPrintPresenter presenter = DefaultPrintPresenter;
    return presenter;
}

TPrintCommands::TSetupPresenter &SetupPresenter()
{
    static TPrintCommands::TSetupPresenter presenter = DefaultSetupPresenter;
    return presenter;
}

} // namespace

TPrintCommands::TPrintPresenter TPrintCommands::SetPrintPresenter(TPrintPresenter presenter)
{
    TPrintPresenter previous = PrintPresenter();
    // An empty function brings the standard dialog back. The former presenter is returned so that
    // a caller can restore it afterwards.
    PrintPresenter() = presenter ? std::move(presenter) : TPrintPresenter(DefaultPrintPresenter);
    return previous;
}

TPrintCommands::TSetupPresenter TPrintCommands::SetSetupPresenter(TSetupPresenter presenter)
{
    TSetupPresenter previous = SetupPresenter();
    SetupPresenter() = presenter ? std::move(presenter) : TSetupPresenter(DefaultSetupPresenter);
    return previous;
}

bool &TPrintCommands::SelectionOffered()
{
    static bool offered = false;
    return offered;
}

TPrintCommands::TPrintCommands(TMainForm &form)
    : QObject(&form), m_form(form), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    form.AdoptPart(this);
    // Full page puts the painter's origin at the paper's corner instead of the printable area's.
    m_printer->setFullPage(true);
    m_printer->setDocName(ZentGetResourceString(FormMain_Caption));
    connect(m_form.Action(QStringLiteral("File_Print")), &QAction::triggered, this, [this] { PrintDocument(true); });
    connect(m_form.Action(QStringLiteral("Print_Quick")), &QAction::triggered, this, [this] { PrintDocument(false); });
    connect(m_form.Action(QStringLiteral("Print_Setup")), &QAction::triggered, this, [this] { PrintSetup(); });
    connect(m_form.Action(QStringLiteral("File_PrintPreview")), &QAction::triggered, this, [this] { ShowPrintPreview(); });
    m_form.ClosePreview = [this] { HidePrintPreview(); };
    linkPreviewCommands();
}

// Defined here because the header only declares QPrinter, and the unique_ptr needs the full type
// to delete it.
TPrintCommands::~TPrintCommands() = default;

bool TPrintCommands::makeJob(int saveStyle, const QString &errorInstruction, TPrintJob &job)
{
    TGLMisc &misc = m_form.Misc();
    if (misc.FileState() != fsNew && misc.FileState() != fsOpen)
        return false;
    // Must run before the text is taken, or a value still being typed would be missing from the
    // print.
    if (m_form.CommitActiveEdit)
        m_form.CommitActiveEdit();
    QString text, error;
    if (!m_form.Model().SaveToString(misc.OpenFileName(), text, error, TSaveStyle(saveStyle))) {
        AfxMessageBox(errorInstruction, error, mtError, MsgButtons({mbOK}));
        return false;
    }
    // CR LF stands first in the pattern so that the pair counts as one break; with CR tried first,
    // each such line would be followed by an empty one.
    job.Lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line end leaves one empty piece behind the last line, which would count as a line of
    // its own.
    if (!job.Lines.isEmpty() && job.Lines.last().isEmpty())
        job.Lines.removeLast();
    job.FileName = misc.OpenFileName().isEmpty() ? m_form.Model().Title() : misc.OpenFileName();
    if (m_keywords.isEmpty() && m_form.Process().Finder)
        m_form.Process().Finder->GetKeywords(m_keywords);   // asked once: the library's list stays
    job.Keywords = m_keywords;
    job.Style = TSymbolTextStyle::Read();
    job.Date = QDateTime::currentDateTime();
    return true;
}

void TPrintCommands::PrintDocument(bool withDialog)
{
    // The preview takes over the print with a dialog; a quick print builds its own job from the
    // model even while the preview is shown.
    if (m_preview && withDialog) {
        m_preview->DoPrint();
        return;
    }
    TPrintJob job;
    if (!makeJob(ssNormal, ZentGetResourceString(Doc_ErrPrint), job))
        return;
    TSymbolPrinter out;
    out.SetKeywords(job.Keywords, job.Style);
    // The layout is needed before the dialog, as its page count sets the range offered there.
    const TSymbolPrintLayout layout = out.LayoutFor(*m_printer, job.Margins);
    const int pages = layout.PageCount(int(out.Rows(layout, job).size()));
    // Each print offers the whole document again; the dialog may narrow it,
    // to the navigator's element when it chose the selection.
    int first = 0;
    const QStringList selected =
        withDialog ? SelectedTextLines(job.Lines, PrintElementOf(m_form.MainTree()->currentItem()), first) : QStringList();
    // Read by the default presenter and cleared right after the call, before the cancel check, so
    // that a print from the preview does not inherit the offer.
    SelectionOffered() = !selected.isEmpty();
    // The printer lives on between prints and would otherwise keep the range chosen last time.
    m_printer->setPrintRange(QPrinter::AllPages);
    m_printer->setFromTo(1, std::max(1, pages));
    const bool accepted = PrintPresenter()(*m_printer, pages, withDialog);
    SelectionOffered() = false;
    if (!accepted)
        return;
    if (withDialog && m_printer->printRange() == QPrinter::PageRange) {
        job.FromPage = m_printer->fromPage();
        job.ToPage = m_printer->toPage();
    } else if (withDialog && m_printer->printRange() == QPrinter::Selection && !selected.isEmpty()) {
        job.Lines = selected;
        // Index to line number: a selection starting at index 41 is numbered from 42, its place in
        // the whole document.
        job.FirstLineNumber = first + 1;
    }
    out.Print(*m_printer, job);
}

void TPrintCommands::PrintSetup()
{
    if (m_preview)
        m_preview->DoPrintSetup();
    else
        SetupPresenter()(*m_printer);
}

// ------------------------------------------------------------------ preview --

void TPrintCommands::ShowPrintPreview()
{
    if (m_preview)
        return;
    TPrintJob job;
    // Built before any widget, so a failed save leaves the editor in place.
    if (!makeJob(ssPreview, ZentGetResourceString(Doc_ErrPreview), job))
        return;
    m_preview = new TPreviewForm(*m_printer);
    // The callbacks are set before Show, so a status it reports already reaches onPreviewStatus.
    m_preview->OnStatusChanged = [this](TPreviewStatusType type, const QString &value) { onPreviewStatus(type, value); };
    m_preview->PrintDialog = [](QPrinter &printer, int pageCount) { return PrintPresenter()(printer, pageCount, true); };
    m_preview->SetupDialog = [](QPrinter &printer) { return SetupPresenter()(printer); };
    // Keys go through the actions, so a disabled zoom action stops the key too and the toggles
    // follow. The closure keeps the bare pointer, so name must be a string literal.
    const auto trigger = [this](const char *name) { return [this, name] { m_form.Action(QLatin1String(name))->trigger(); }; };
    m_preview->OnZoomInKey = trigger("Preview_ZoomIn");
    m_preview->OnZoomOutKey = trigger("Preview_ZoomOut");
    m_preview->OnWholePageKey = trigger("Preview_WholePage");
    m_form.Action(QStringLiteral("File_PrintPreview"))->setEnabled(false);
    m_form.ShowHostPage(m_form.AddHostPage(m_preview));
    m_form.SetPreviewShown(true);
    m_preview->SetMargins(m_form.Action(QStringLiteral("Preview_Margins"))->isChecked());
    m_preview->Show(job);
}

void TPrintCommands::HidePrintPreview()
{
    if (!m_preview)
        return;
    m_form.Action(QStringLiteral("File_PrintPreview"))->setEnabled(true);
    m_form.HostArea()->removeWidget(m_preview);
    delete m_preview;
    // Cleared before ShowEditor, so that code run from there finds no preview.
    m_preview = nullptr;
    m_form.ShowEditor();
    m_form.SetPreviewShown(false);
}

// setChecked on an action emits toggled but not triggered, so the handlers linked below do not run
// again.
void TPrintCommands::setChecked(const char *action, bool checked)
{
    if (QAction *a = m_form.Action(QLatin1String(action)))
        a->setChecked(checked);
}

void TPrintCommands::updatePageActions()
{
    m_form.Action(QStringLiteral("Preview_NextPage"))->setEnabled(m_preview && m_preview->NextPageEnabled());
    m_form.Action(QStringLiteral("Preview_PrevPage"))->setEnabled(m_preview && m_preview->PrevPageEnabled());
}

void TPrintCommands::updateZoomActions()
{
    m_form.Action(QStringLiteral("Preview_ZoomIn"))->setEnabled(m_preview && m_preview->CanZoomIn());
    m_form.Action(QStringLiteral("Preview_ZoomOut"))->setEnabled(m_preview && m_preview->CanZoomOut());
}

void TPrintCommands::onPreviewStatus(int type, const QString &value)
{
    switch (type) {
    case pstShown:
        updatePageActions();
        updateZoomActions();
        // The preview starts on the whole page with its margins hidden; the toggles say so.
        setChecked("Preview_Margins", false);
        setChecked("Preview_PageWidth", false);
        setChecked("Preview_WholePage", true);
        setChecked("Preview_Numbers", m_preview && m_preview->Numbers());
        break;
    case pstPage:
        m_form.StatusPanels()->SetPanelText(spItemCount, value);
        updatePageActions();
        break;
    case pstZoom: m_form.StatusPanels()->SetPanelText(spModified, value); break;
    default: break;
    }
}

void TPrintCommands::linkPreviewCommands()
{
    const auto on = [this](const char *name, auto handler) {
        // The actions exist without a preview, so each handler runs behind this test and may use
        // m_preview directly.
        connect(m_form.Action(QLatin1String(name)), &QAction::triggered, this, [this, handler] {
            if (m_preview)
                handler();
        });
    };
    on("Preview_Close", [this] { HidePrintPreview(); });
    on("Preview_Margins", [this] { m_preview->SetMargins(m_form.Action(QStringLiteral("Preview_Margins"))->isChecked()); });
    on("Preview_Numbers", [this] { m_preview->SetNumbers(m_form.Action(QStringLiteral("Preview_Numbers"))->isChecked()); });
    on("Preview_PrevPage", [this] { m_preview->PrevPage(); updatePageActions(); });
    on("Preview_NextPage", [this] { m_preview->NextPage(); updatePageActions(); });
    on("Preview_WholePage", [this] {
        m_preview->SetZoomIndex(pzWholePage);
        // Triggering a checkable action flips it, so choosing the current zoom again would show it
        // as off.
        setChecked("Preview_WholePage", true);
        setChecked("Preview_PageWidth", false);
        updateZoomActions();
    });
    on("Preview_PageWidth", [this] {
        m_preview->SetZoomIndex(pzPageWidth);
        setChecked("Preview_PageWidth", true);
        setChecked("Preview_WholePage", false);
        updateZoomActions();
    });
    // A zoom step ends on a preset, so both fitted-zoom toggles are cleared. Captured by copy
    // below, as the connections outlive this function.
    const auto zoomed = [this] {
        updateZoomActions();
        setChecked("Preview_WholePage", false);
        setChecked("Preview_PageWidth", false);
    };
    on("Preview_ZoomIn", [this, zoomed] { m_preview->ZoomIn(); zoomed(); });
    on("Preview_ZoomOut", [this, zoomed] { m_preview->ZoomOut(); zoomed(); });
}

} // namespace symedit
