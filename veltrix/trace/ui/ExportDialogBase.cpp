/*
 * Provides the common frame of the export dialogs and keeps file name and tab in step through the
 * rules object that pathPages returns. A derived constructor calls beginFrame, adds its rows and
 * then calls endFrame, which connects the signals. Run hands over the file name, calls Prepare and
 * shows the dialog. m_filling stops pageChosen and pathLeft from reacting to changes the code
 * makes itself.
 */
#include "veltrix/trace/ui/ExportDialogBase.h"

#include "veltrix/trace/ui/ExportDialogTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TExportDialogBase::TExportDialogBase(QWidget *parent, const QString &objectName, const QString &caption)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // Installs itself as the dialog's layout; beginFrame and endFrame cast layout() back to
    // QVBoxLayout.
    new QVBoxLayout(this);
}

// A dialog destroyed while shown hides on its way out, which takes the focus out of the file
// name; by then the dialog's rules are gone, so the file row and the pages report no more.
TExportDialogBase::~TExportDialogBase()
{
    // pathPages is pure virtual at this level, so pageChosen or pathLeft must not run any more.
    // The child widgets still exist here, as QWidget's destructor deletes them later.
    if (m_path) {
        m_path->lineEdit()->disconnect(this);
        m_path->disconnect(this);
    }
    if (m_pages)
        m_pages->disconnect(this);
}

bool TExportDialogBase::Run(QString &fileName, const QStringList &recentFiles)
{
    // The name must be set before Prepare, which reads it. After Cancel the caller's fileName is
    // left unchanged.
    SetFilename(fileName);
    SetRecentFiles(recentFiles);
    Prepare();
    if (exec() != QDialog::Accepted)
        return false;
    fileName = Filename();
    return true;
}

QFormLayout *TExportDialogBase::beginFrame(const QString &pathLabel)
{
    auto *form = new QFormLayout;
    auto *pathRow = new QHBoxLayout;
    m_path = new QComboBox(this);
    // Making the combo editable creates the line edit that endFrame and the destructor use.
    m_path->setEditable(true);
    m_path->setMinimumWidth(360);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_browse->setFixedWidth(32);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    auto *label = new QLabel(pathLabel, this);
    label->setBuddy(m_path);
    form->addRow(label, pathRow);
    static_cast<QVBoxLayout *>(layout())->addLayout(form);
    connect(m_browse, &QPushButton::clicked, this, [this] { browse(); });
    return form;
}

void TExportDialogBase::endFrame(const QList<std::pair<QWidget *, QString>> &pages)
{
    auto *top = static_cast<QVBoxLayout *>(layout());
    m_pages = new QTabWidget(this);
    for (const auto &[page, caption] : pages)
        m_pages->addTab(page, caption);
    top->addWidget(m_pages, 1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ZentGetResourceString(DlgExportData_OK), QDialogButtonBox::AcceptRole);
    buttons->addButton(ZentGetResourceString(DlgExportData_Cancel), QDialogButtonBox::RejectRole);
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Connected after the tabs are added: the first addTab already emits currentChanged, and
    // pageChosen would run before the dialog has been filled.
    connect(m_pages, &QTabWidget::currentChanged, this, &TExportDialogBase::pageChosen);
    connect(m_path->lineEdit(), &QLineEdit::editingFinished, this, &TExportDialogBase::pathLeft);
    connect(m_path, &QComboBox::textActivated, this, &TExportDialogBase::pathLeft);
}

void TExportDialogBase::fillPath()
{
    m_path->clear();
    if (m_fEnableBrowsing)
        m_path->addItems(m_recentFiles);
    m_path->setEnabled(m_fEnableBrowsing);
    m_browse->setEnabled(m_fEnableBrowsing);
    // Comes last because adding items to an empty combo selects the first one, which would
    // otherwise leave a recent file in the edit field.
    m_path->setEditText(pathPages().Path());
}

void TExportDialogBase::takeChosenFile(const QString &file)
{
    m_path->setEditText(file);
    pathPages().PathEdited(file);
}

// A click on a tab leaves the focus in the file name: what was typed there counts first,
// then the page gives it its extension.
void TExportDialogBase::pageChosen(int page)
{
    if (m_filling)
        return;
    IExportPathPages &rules = pathPages();
    // With "run" typed on the text tab and a click on tab 1, the rules first take "run", then
    // SetActivePage turns it into "run.csv". In the opposite order, PathEdited could switch the
    // page away from the clicked tab.
    rules.PathEdited(m_path->currentText());
    rules.SetActivePage(page);
    m_filling = true;
    m_path->setEditText(rules.Path());
    m_filling = false;
}

void TExportDialogBase::pathLeft()
{
    if (m_filling)
        return;
    IExportPathPages &rules = pathPages();
    rules.PathEdited(m_path->currentText());
    // Without the flag, switching the tab would call pageChosen, which would rewrite the name just
    // typed with the page's extension.
    m_filling = true;
    m_pages->setCurrentIndex(rules.ActivePage());
    m_filling = false;
}
