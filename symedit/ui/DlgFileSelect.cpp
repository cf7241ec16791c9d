/*
 * Lets the user pick a format version for a new symbols file or, in start-up mode, a recent file
 * to open. Two radio buttons drive the state: a change of choice runs typeChanged, which enables
 * one half, disables the other and redraws the description. The constructor restores the stored
 * window state and the destructor writes it back. The two Show functions run the dialog modally
 * and call Finalize only after OK, so a cancelled dialog leaves the caller's variables as they
 * were.
 */
#include "symedit/ui/DlgFileSelect.h"

#include "symedit/ui/dialogs/DialogHelp.h"
#include "symedit/model/SymRules.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/FormatDescription.h"
#include "symedit/ui/texts/DlgFileSelectTexts.h"
#include "symedit/views/core/EditorKeys.h"
#include "symedit/views/core/WindowSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace symedit {

namespace {

QString Text(const TResStringRec &r) { return ZentGetResourceString(r); }

constexpr int kHelpContext = 22000;

// Chooses the icon from the name alone; the file is not opened. The suffix is lower-cased first,
// so "A.SYM" and "a.sym" both get the plain file icon and any other suffix gets the detailed-view
// one.
QIcon FileImage(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    return QApplication::style()->standardIcon(ext == QLatin1String("sym") ? QStyle::SP_FileIcon
                                                                            : QStyle::SP_FileDialogDetailedView);
}

} // namespace

// Builds both halves in either mode, so the other methods can use every control without checking
// for null. The panels start without a parent and get one when a splitter or layout takes them in.
TFileSelectDlg::TFileSelectDlg(QWidget *owner, int formatVersion, bool startUp, const QStringList &recentFiles)
    : QDialog(owner), m_nFormatVersion(formatVersion), m_fStartUp(startUp)
{
    setObjectName(QStringLiteral("FileSelectDlg"));
    setWindowTitle(Text(startUp ? DlgFileSelect_CaptionStartup : DlgFileSelect_CaptionNew));
    setMinimumSize(320, 210);

    m_pNewPanel = new QWidget;
    m_pNewPanel->setObjectName(QStringLiteral("ClientNewFilePanel"));
    auto *newCol = new QVBoxLayout(m_pNewPanel);
    newCol->setContentsMargins(0, 0, 0, 0);
    m_pNew = new QRadioButton(Text(DlgFileSelect_Radio_New));
    m_pNew->setObjectName(QStringLiteral("rbNewFile"));
    m_pFormat = new QComboBox;
    m_pFormat->setObjectName(QStringLiteral("FormatComboBox"));
    for (int v : {kFormat60, kFormat50, kFormat31})
        m_pFormat->addItem(FormatVersionToText(v), v);
    // findData gives -1 for a version that is not in the list; the max turns that into 0, so an
    // unknown version preselects the first entry, kFormat60.
    m_pFormat->setCurrentIndex(std::max(0, m_pFormat->findData(formatVersion)));
    m_pDescription = new QTextBrowser;
    m_pDescription->setObjectName(QStringLiteral("DescriptionPanel"));
    // A click on a link must not make the browser load another page in place of the description.
    m_pDescription->setOpenLinks(false);
    m_pDescription->setProperty("helpContext", kHelpContext);
    newCol->addWidget(m_pNew);
    newCol->addWidget(m_pFormat);
    newCol->addWidget(m_pDescription, 1);

    m_pOpenPanel = new QWidget;
    m_pOpenPanel->setObjectName(QStringLiteral("ClientOpenFilePanel"));
    auto *openCol = new QVBoxLayout(m_pOpenPanel);
    openCol->setContentsMargins(0, 0, 0, 0);
    m_pOpen = new QRadioButton(Text(DlgFileSelect_Radio_Open));
    m_pOpen->setObjectName(QStringLiteral("rbOpenFile"));
    m_pFiles = new QListWidget;
    m_pFiles->setObjectName(QStringLiteral("lvFiles"));
    for (const QString &file : recentFiles)
        m_pFiles->addItem(new QListWidgetItem(FileImage(file), file));
    openCol->addWidget(m_pOpen);
    openCol->addWidget(m_pFiles, 1);

    // The two choices sit in different panels: one group makes them exclusive.
    auto *choices = new QButtonGroup(this);
    choices->addButton(m_pNew);
    choices->addButton(m_pOpen);

    m_pSplitter = new QSplitter(Qt::Vertical);
    m_pSplitter->setObjectName(QStringLiteral("Splitter1"));
    // Neither half can be dragged down to nothing, which would hide its radio button.
    m_pSplitter->setChildrenCollapsible(false);
    m_pSplitter->addWidget(m_pNewPanel);
    m_pSplitter->addWidget(m_pOpenPanel);

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(Text(DlgFileSelect_Button_OK), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(Text(DlgFileSelect_Button_Cancel), QDialogButtonBox::RejectRole);
    buttons->addButton(Text(DlgFileSelect_Button_Help), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallDialogHelp(*this, kHelpContext, buttons);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(5, 5, 5, 5);
    if (startUp) {
        box->addWidget(m_pSplitter, 1);
    } else {
        // New-file mode: the format part fills the dialog on its own.
        box->addWidget(m_pNewPanel, 1);
        // The layout has just taken the format panel out of the splitter. The splitter still holds
        // the open panel, so the dialog becomes its parent: it is deleted with the dialog, and the
        // file list stays valid though hidden.
        m_pSplitter->setParent(this);
        m_pSplitter->hide();
        // The button is hidden but gets checked below, so typeChanged keeps the format list
        // enabled in this mode.
        m_pNew->hide();
    }
    box->addWidget(buttons);

    connect(m_pNew, &QRadioButton::toggled, this, [this] { typeChanged(); });
    connect(m_pFormat, &QComboBox::currentIndexChanged, this, [this] { showDescription(); });
    // A double click answers as OK does. The list is disabled while the new-file choice is taken,
    // so this happens only with the open choice.
    connect(m_pFiles, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // Comes after the connections and after all controls exist, because the toggle runs
    // typeChanged at once, and that touches the format list, the description and the file list.
    m_pNew->setChecked(true);
    resize(kDesignWidth, kDesignHeight);
    readSettings();
    typeChanged();
}

// Stores the state however the dialog was closed, Cancel included. The child widgets can still be
// read here, since the QWidget base destructor deletes them only after this body has run. The
// argument order has to match the one in readSettings.
TFileSelectDlg::~TFileSelectDlg()
{
    if (m_fStartUp)
        WriteWindowSettings(settingsKey(), width(), height(), m_pNewPanel->height(), m_pOpen->isChecked() ? 1 : 0);
    else
        WriteWindowSettings(settingsKey(), width(), height());
}

// Each mode has its own key, so the two keep separate sizes. Reading and writing both go through
// here and so cannot drift apart.
QString TFileSelectDlg::settingsKey() const
{
    return kWindowsRegKey + (m_fStartUp ? QStringLiteral("StartupDialog") : QStringLiteral("NewFileDialog"));
}

void TFileSelectDlg::readSettings()
{
    int w = kDesignWidth, h = kDesignHeight, panel = -1, open = -1;
    // The stored size and choice are applied only when the size differs from the design.
    const bool differs = m_fStartUp ? ReadWindowSettings(settingsKey(), w, h, panel, open)
                                    : ReadWindowSettings(settingsKey(), w, h);
    if (!differs)
        return;
    resize(w, h);
    // Splits the stored height: with h 500 and panel 200 the sizes are 200 and 300. The max keeps
    // the lower part at 1 or more if the stored panel height reaches the whole height. QSplitter
    // scales the values to the room it really has, so they need not allow for margins or buttons.
    if (m_fStartUp && panel > 0)
        m_pSplitter->setSizes({panel, std::max(1, h - panel)});
    // Checking this button unchecks the other one through their group, and that toggle brings the
    // enabled states up to date.
    if (m_fStartUp && open == 1)
        m_pOpen->setChecked(true);
}

void TFileSelectDlg::typeChanged()
{
    const bool newFile = m_pNew->isChecked();
    m_pFormat->setEnabled(newFile);
    m_pDescription->setEnabled(newFile);
    m_pFiles->setEnabled(!newFile);
    showDescription();
}

void TFileSelectDlg::showDescription()
{
    const bool enabled = m_pNew->isChecked();
    // The page is built anew for each change of format or choice, because the builder is told
    // whether to draw it enabled or not; the background below follows the same flag.
    m_pDescription->setHtml(BuildFormatDescriptionHtml(m_pFormat->currentData().toInt(), enabled));
    m_pDescription->viewport()->setStyleSheet(enabled ? QStringLiteral("background: white")
                                                      : QStringLiteral("background: #EFEFEF"));
}

bool TFileSelectDlg::Finalize(int &formatVersion) const
{
    const int v = m_pFormat->currentData().toInt();
    const bool known = v == kFormat31 || v == kFormat50 || v == kFormat60;
    // The list offers just these three versions, so the version given to the constructor comes
    // back only when no entry is current.
    formatVersion = known ? v : m_nFormatVersion;
    return known;
}

// With the open choice formatVersion is left untouched and the result is true even if no file is
// selected; fileName is then empty, and the caller has to be ready for that.
bool TFileSelectDlg::Finalize(int &formatVersion, TOperationType &operation, QString &fileName) const
{
    if (m_pNew->isChecked()) {
        operation = otNew;
        fileName.clear();
        return Finalize(formatVersion);
    }
    operation = otOpen;
    const QListWidgetItem *item = m_pFiles->currentItem();
    fileName = item && item->isSelected() ? item->text() : QString();
    return true;
}

bool ShowStartupFileDialog(QWidget *owner, int &formatVersion, TOperationType &operation, QString &fileName,
                           const QStringList &recentFiles)
{
    TFileSelectDlg dialog(owner, formatVersion, true, recentFiles);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Finalize(formatVersion, operation, fileName);
    return true;
}

bool ShowNewFileDialog(QWidget *owner, int &formatVersion)
{
    TFileSelectDlg dialog(owner, formatVersion, false, {});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Finalize(formatVersion);
    return true;
}

} // namespace symedit
