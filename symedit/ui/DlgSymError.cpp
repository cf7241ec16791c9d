/*
 * Shows a refused symbol file in an editor, selects the faulty passage and, if the file may be
 * edited, writes the corrected text back. The constructor only builds the window; Prepare() has to
 * succeed before exec(), as ShowSymbolFileError() does it. Acceptance means that the text reached
 * the file, so a caller can load it again.
 */
#include "symedit/ui/DlgSymError.h"

#include "symedit/ui/texts/DlgSymErrorTexts.h"
#include "symedit/views/core/EditorKeys.h"
#include "symedit/views/core/WindowSettings.h"

#include "common/AfxMessageBox.h"
#include "common/AfxTools.h"
#include "veltrix/ui/editor/MemoHighlighter.h"
#include "symedit/ui/SymbolHighlighting.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace symedit {

namespace {

const QString kDialogKey = QStringLiteral("SymbolErrorDialog");
// The longest line the symbols library reads; a longer one is shown up to here.
constexpr qsizetype kShownLineLength = 65536;

// A family that is empty or not installed leaves the system's fixed-width font in place, so
// columns still line up.
QFont TextFont(const QString &family)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family))
        f.setFamily(family);
    return f;
}

} // namespace

TSymErrorDlg::TSymErrorDlg(QWidget *owner, const QString &fileName, TFileType fileType, const QString &fontFamily,
                           const QStringList &keywords)
    : QDialog(owner), m_fileName(fileName), m_fileType(fileType)
{
    setMinimumSize(600, 400);
    setWindowTitle(ZentGetResourceString(DlgSymError_Caption));
    m_pMemo = new TPlusMemo(this);
    m_pMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    const TSymbolTextStyle style = TSymbolTextStyle::Read();
    // A family given by the caller wins over the stored style, but the size always comes from the
    // style.
    QFont font = TextFont(fontFamily.isEmpty() ? style.Face : fontFamily);
    font.setPointSize(style.Size);
    m_pMemo->setFont(font);
    SetUpSymbolHighlighting(*m_pMemo->Highlighter(), keywords, style);
    m_pDescription = new QLabel(this);
    m_pDescription->setWordWrap(true);
    QFont bold = m_pDescription->font();
    bold.setBold(true);
    m_pDescription->setFont(bold);
    m_pReopen = new QPushButton(ZentGetResourceString(DlgSymError_Button_Reopen), this);
    m_pClose = new QPushButton(ZentGetResourceString(DlgSymError_Button_Close), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pReopen);
    buttons->addWidget(m_pClose);
    auto *box = new QVBoxLayout(this);
    box->addWidget(m_pMemo, 1);
    box->addWidget(m_pDescription);
    box->addLayout(buttons);
    connect(m_pReopen, &QPushButton::clicked, this, [this] { Reopen(); });
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    // Start size for when no stored size replaces it; both values are passed by reference.
    int w = 760, h = 520;
    ReadWindowSettings(kWindowsRegKey + kDialogKey, w, h);
    resize(w, h);
}

// Stores the size however the dialog ended, also when Prepare() failed and it was never shown.
TSymErrorDlg::~TSymErrorDlg() { WriteWindowSettings(kWindowsRegKey + kDialogKey, width(), height()); }

QString TSymErrorDlg::CaptionFor(const QString &fileName, TFileType fileType)
{
    QString shortName = fileName;
    AfxAbbreviateName(shortName, 30, true);
    return ZentFormat(fileType == ftNormal ? Localize_SSymErrorDialogCaption : Localize_SSymErrorDialogCaptionRO, {shortName});
}

// Reads the file into m_file, which Reopen() later uses as the template for writing.
bool TSymErrorDlg::Prepare(const TParseErrorInfo &error)
{
    QString why;
    if (!m_file.Load(m_fileName, why)) {
        AfxMessageBox(ZentGetResourceString(DlgSymError_OpenFailed), m_fileName + QStringLiteral("\n") + why, mtError,
                      MsgButtons({mbOK}));
        return false;
    }
    // Lines longer than the library reads are shown cut; a cut text cannot be written back.
    const TBoundedText shown(m_file.text, kShownLineLength);
    m_pMemo->setPlainText(shown.Text());
    // Both conditions are needed: an ordinary file with a line over 65536 characters is shown
    // shortened, and saving that would drop the rest of the line.
    const bool editable = m_fileType == ftNormal && !shown.IsCut();
    m_pMemo->setReadOnly(!editable);
    m_pReopen->setEnabled(editable);
    setWindowTitle(CaptionFor(m_fileName, m_fileType));
    m_pDescription->setText(ZentFormat(DlgSymError_Label_ErrorDescription, {int(error.nLine), error.sDescription}));
    // Backwards, so that the caret stands at the error's start; positions beyond the text are
    // clamped by the memo.
    const qsizetype size = m_file.text.size();
    const qsizetype from = std::clamp<qsizetype>(error.nIndex, 0, size);
    // In a text of 100 characters, an error at 95 with length 10 gives 95 to 100. A negative
    // length counts as 0 and gives an empty selection.
    const qsizetype to = std::clamp<qsizetype>(from + std::max<qsizetype>(error.nLength, 0), from, size);
    // The error's positions refer to the full text, so Shown() translates them to the possibly
    // shortened text before the length is taken.
    const int start = int(shown.Shown(from));
    const int length = int(shown.Shown(to)) - start;
    m_pMemo->SetSelection(start + length, -length);
    m_pMemo->setFocus();
    return true;
}

void TSymErrorDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The selection was set before the window had its final size, so scrolling to it is repeated
    // here.
    m_pMemo->ensureCursorVisible();
}

void TSymErrorDlg::Reopen()
{
    // Works on a copy, so that what was loaded with the text goes along and m_file stays unchanged
    // if saving fails.
    TSymbolFileText out = m_file;
    out.text = m_pMemo->toPlainText();
    QString why;
    if (!out.Save(m_fileName, why)) {
        AfxMessageBox(ZentGetResourceString(DlgSymError_SaveFailed), why, mtError, MsgButtons({mbOK}));
        return; // the dialog stays, the file as it was
    }
    accept();
}

bool ShowSymbolFileError(QWidget *owner, const QString &fileName, TFileType fileType, const QString &fontFamily,
                         const TParseErrorInfo &error, const QStringList &keywords)
{
    TSymErrorDlg dialog(owner, fileName, fileType, fontFamily, keywords);
    if (!dialog.Prepare(error))
        return false;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace symedit
