/*
 * Runs a three-page wizard that shows what a package will contain and lets the user edit its
 * instructions, contact data and options. The constructor builds the pages and fills them from the
 * packager and the project; the buttons then move m_step back and forth through setStep().
 * Stepping past the last page accepts the dialog, and done() is the one place where the entries
 * are written back. The summary page is laid out by hand: buildSummary() calls addLine() for each
 * line, and both share a running vertical position.
 */
#include "projectsystem/ui/DlgPackage.h"

#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentMemo.h"
#include "projectsystem/Packager.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/Project_Impl.h"
#include "projectsystem/ui/ZentMarkupLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
QString T(const char *id) { return ProjectTexts::text(id); }

QLabel *heading(const char *id, QWidget *parent)
{
    auto *label = new QLabel(T(id), parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}
} // namespace

TPackageDialog::TPackageDialog(TPackager &packager, QWidget *parent)
    : QDialog(parent), m_packager(packager), m_project(packager.project())
{
    FormCreate();
}

// Pages must be added in the order of the TPackageStep values, since setStep() uses the value as
// the page index.
void TPackageDialog::FormCreate()
{
    setWindowTitle(T("DlgPackage_Caption"));
    setFixedSize(520, 440);
    auto *layout = new QVBoxLayout(this);
    Notebook = new QStackedWidget(this);
    layout->addWidget(Notebook, 1);

    // Page 0: summary.
    auto *summaryPage = new QWidget(Notebook);
    auto *summaryLayout = new QVBoxLayout(summaryPage);
    summaryLayout->addWidget(heading("DlgPackage_Summary", summaryPage));
    ScrollBox = new QScrollArea(summaryPage);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wheel events over the summary reach the viewport, not the dialog, so the filter has to sit
    // there.
    ScrollBox->viewport()->installEventFilter(this);
    summaryLayout->addWidget(ScrollBox, 1);
    Notebook->addWidget(summaryPage);

    // Page 1: instructions and contact data.
    auto *instructionsPage = new QWidget(Notebook);
    auto *il = new QVBoxLayout(instructionsPage);
    il->addWidget(heading("DlgPackage_ProjectInstructions", instructionsPage));
    auto *form = new QFormLayout;
    // Takes the member by reference, so one call creates the field, stores it and adds its row.
    // The buddy link lets the label's mnemonic move the focus: with "&E-Mail:", Alt+E goes to
    // EMailEdit.
    const auto edit = [&](TzentEdit *&field, const char *label) {
        field = new TzentEdit(instructionsPage);
        auto *l = new QLabel(T(label), instructionsPage);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    edit(FileNameEdit, "DlgPackage_FileName");
    edit(ContactEdit, "DlgPackage_Contact");
    edit(CompanyEdit, "DlgPackage_Company");
    edit(AddressEdit, "DlgPackage_Address");
    AddressEdit2 = new TzentEdit(instructionsPage);
    AddressEdit3 = new TzentEdit(instructionsPage);
    form->addRow(QString(), AddressEdit2);
    form->addRow(QString(), AddressEdit3);
    edit(PhoneEdit, "DlgPackage_Phone");
    edit(FaxEdit, "DlgPackage_Fax");
    edit(EMailEdit, "DlgPackage_EMail");
    il->addLayout(form);
    auto *memoLabel = new QLabel(T("DlgPackage_Instructions"), instructionsPage);
    il->addWidget(memoLabel);
    InstructionsMemo = new TzentMemo(instructionsPage);
    memoLabel->setBuddy(InstructionsMemo);
    il->addWidget(InstructionsMemo, 1);
    ResetButton = new QPushButton(T("DlgPackage_ResetButton"), instructionsPage);
    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(ResetButton);
    il->addLayout(resetRow);
    Notebook->addWidget(instructionsPage);

    // Page 2: options.
    auto *optionsPage = new QWidget(Notebook);
    auto *ol = new QVBoxLayout(optionsPage);
    ol->addWidget(heading("DlgPackage_Options", optionsPage));
    CreateDefaultFolderStructureCheckBox = new TzentCheckBox(T("DlgPackage_CreateDefaultFolderStructure"), optionsPage);
    ZipCheckBox = new TzentCheckBox(T("DlgPackage_CreateZipFile"), optionsPage);
    ShowFolderCheckBox = new TzentCheckBox(T("DlgPackage_ShowFolder"), optionsPage);
    ol->addWidget(CreateDefaultFolderStructureCheckBox);
    ol->addWidget(ZipCheckBox);
    ol->addWidget(ShowFolderCheckBox);
    ol->addStretch();
    Notebook->addWidget(optionsPage);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    PreviousButton = new QPushButton(T("DlgPackage_PreviousButton"), this);
    NextButton = new QPushButton(T("DlgPackage_NextButton"), this);
    CancelButton = new QPushButton(T("DlgPackage_CancelButton"), this);
    NextButton->setDefault(true);
    buttons->addWidget(PreviousButton);
    buttons->addWidget(NextButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    connect(NextButton, &QPushButton::clicked, this, &TPackageDialog::NextButtonClick);
    connect(PreviousButton, &QPushButton::clicked, this, &TPackageDialog::PreviousButtonClick);
    // reject() ends in done() with Rejected, so Cancel leaves packager and project as they were.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ResetButton, &QPushButton::clicked, this, &TPackageDialog::ResetButtonClick);
    FormShow();
}

void TPackageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // The labels take the scroll box's width, known only now.
        buildSummary();
    }
}

void TPackageDialog::FormShow()
{
    setStep(TPackageStep::stepSummary);
    // Building here makes summaryLines() and hasWarningLine() usable before the dialog is shown.
    buildSummary();
    // An empty name is replaced in the field only; accepting the dialog then stores the default in
    // the packager.
    FileNameEdit->setText(m_packager.m_strInstructionsFileName.isEmpty() ? QStringLiteral("Instructions.txt")
                                                                         : m_packager.m_strInstructionsFileName);
    ContactEdit->setText(m_packager.m_strContact);
    CompanyEdit->setText(m_packager.m_strCompanyName);
    AddressEdit->setText(m_packager.m_strAddress);
    AddressEdit2->setText(m_packager.m_strAddress2);
    AddressEdit3->setText(m_packager.m_strAddress3);
    PhoneEdit->setText(m_packager.m_strPhone);
    FaxEdit->setText(m_packager.m_strFax);
    EMailEdit->setText(m_packager.m_strEMail);
    InstructionsMemo->setPlainText(m_project.instructions());
    CreateDefaultFolderStructureCheckBox->SetAsBoolean(m_packager.m_bCreateDefaultFolderStructure);
    ZipCheckBox->SetAsBoolean(m_packager.m_bCreateZipFile);
    ShowFolderCheckBox->SetAsBoolean(m_packager.m_bShowFolder);
}

// Places one line at m_summaryY and moves that position down by the line's height. From the start
// value 10, a first line with a gap sits at 20; if it is 16 high, a next line without a gap sits
// at 36.
void TPackageDialog::addLine(const QString &markup, int indent, bool gap, bool warning)
{
    if (gap)
        m_summaryY += 10;
    const int width = ScrollBox->viewport()->width() - indent - 10;
    auto *label = new TzentMarkupLabel(m_summary);
    const QRect need = fontMetrics().boundingRect(QRect(0, 0, std::max(width, 10), 10000), Qt::TextWordWrap, markup);
    label->setGeometry(indent, m_summaryY, width, need.height());
    label->setCaption(markup);
    if (warning) {
        auto *image = new QLabel(m_summary);
        const int size = fontMetrics().height();
        image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
        // The icon sits 20 pixels left of the text, so a warning line needs an indent of at least
        // 20 to keep it in view.
        image->setGeometry(indent - 20, m_summaryY, size, size);
        ++m_warnings;
    }
    m_summaryY += need.height();
    m_lines << markup;
}

// Can be run again: position, warning count and line list start over, so they describe the latest
// build only.
void TPackageDialog::buildSummary()
{
    // Deleting the container also deletes its child labels and icons; on the first run the pointer
    // is null and delete does nothing.
    delete m_summary;
    m_summary = new QWidget;
    m_summaryY = 10;
    m_warnings = 0;
    m_lines.clear();
    const TPackager &p = m_packager;
    addLine(ProjectTexts::format("DlgPackage_FilesFmt", {int(p.files().size())}), 0, true, false);
    if (!p.missingFiles().isEmpty()) {
        // The one line that passes warning as true, so hasWarningLine() holds exactly when files
        // are missing.
        addLine(ProjectTexts::format("DlgPackage_MissingFilesFmt", {int(p.missingFiles().size())}), 20, false, true);
        for (const QString &f : p.missingFiles())
            addLine(f, 20, false, false);
    }
    QString connections = ProjectTexts::format("DlgPackage_ConnectionsFmt",
                                               {p.totalConnections(), p.enabledConnections(), p.invalidConnections()});
    if (p.j1939Connections() == 1)
        connections += ProjectTexts::format("DlgPackage_J1939SingularFmt", {1});
    else if (p.j1939Connections() > 1)
        connections += ProjectTexts::format("DlgPackage_J1939PluralFmt", {p.j1939Connections()});
    addLine(connections, 0, true, false);
    if (!p.devices().isEmpty())
        addLine(ProjectTexts::format("DlgPackage_ConnectionsDevicesFmt", {p.devices()}), 20, false, false);
    addLine(ProjectTexts::format("DlgPackage_UsedNetsFmt", {int(p.nets().size())}), 0, true, false);
    for (const auto &n : p.nets())
        addLine(n.second.AsString(), 20, false, false);
    addLine(ProjectTexts::format("DlgPackage_FiltersFmt", {p.filters(), p.unusedFilters()}), 0, true, false);
    addLine(ProjectTexts::format("DlgPackage_UsedAddInsFmt", {int(p.addIns().size())}), 0, true, false);
    for (const QString &a : p.addIns())
        addLine(a, 20, false, false);
    // The children have fixed positions and no layout, so the container needs an explicit size;
    // the scroll area derives its scroll range from it. The extra 10 leaves a margin below the
    // last line.
    m_summary->resize(ScrollBox->viewport()->width(), m_summaryY + 10);
    ScrollBox->setWidget(m_summary);
}

QStringList TPackageDialog::summaryLines() const
{
    return m_lines;
}

// Shows the page of the given step. stepSelectFolder has no page: reaching it closes the dialog as
// accepted, so the return must come before the page index is set.
void TPackageDialog::setStep(TPackageStep step)
{
    m_step = step;
    if (step == TPackageStep::stepSelectFolder) {
        accept();
        return;
    }
    Notebook->setCurrentIndex(int(step));
    PreviousButton->setEnabled(step != TPackageStep::stepSummary);
    NextButton->setEnabled(true);
}

void TPackageDialog::NextButtonClick()
{
    // From stepOptions, 2 + 1 gives 3, stepSelectFolder, which accepts the dialog.
    setStep(TPackageStep(int(m_step) + 1));
}

void TPackageDialog::PreviousButtonClick()
{
    if (m_step != TPackageStep::stepSummary)
        setStep(TPackageStep(int(m_step) - 1));
}

// Clears the instructions page only. The option boxes stay, and packager and project change only
// if the dialog is accepted later.
void TPackageDialog::ResetButtonClick()
{
    FileNameEdit->setText(QStringLiteral("Instructions.txt"));
    for (TzentEdit *e : {ContactEdit, CompanyEdit, AddressEdit, AddressEdit2, AddressEdit3, PhoneEdit, FaxEdit, EMailEdit})
        e->clear();
    InstructionsMemo->clear();
}

// accept() and reject() both end here. Entries are stored before QDialog::done() finishes the
// dialog, so the caller of exec() finds them in place.
void TPackageDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        TPackager &p = m_packager;
        p.m_strInstructionsFileName = FileNameEdit->text();
        p.m_strContact = ContactEdit->text();
        p.m_strCompanyName = CompanyEdit->text();
        p.m_strAddress = AddressEdit->text();
        p.m_strAddress2 = AddressEdit2->text();
        p.m_strAddress3 = AddressEdit3->text();
        p.m_strPhone = PhoneEdit->text();
        p.m_strFax = FaxEdit->text();
        p.m_strEMail = EMailEdit->text();
        p.m_bCreateDefaultFolderStructure = CreateDefaultFolderStructureCheckBox->AsBoolean();
        p.m_bCreateZipFile = ZipCheckBox->AsBoolean();
        p.m_bShowFolder = ShowFolderCheckBox->AsBoolean();
        QString text = InstructionsMemo->toPlainText();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_project.setInstructions(text);
    }
    QDialog::done(result);
}

bool TPackageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Wheel && m_step == TPackageStep::stepSummary) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // A wheel notch is 120 units and scrolls 20 pixels. A delta of -240 gives -2 notches and
        // adds 40 to the bar's value; a delta of 60 divides to 0 and counts as one notch up, so
        // fine-grained wheels still scroll.
        const int notches = wheel->angleDelta().y() / 120;
        QScrollBar *bar = ScrollBox->verticalScrollBar();
        bar->setValue(bar->value() - (notches != 0 ? notches : (wheel->angleDelta().y() > 0 ? 1 : -1)) * 20);
        // Swallows the event, or the scroll area would scroll a second time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
