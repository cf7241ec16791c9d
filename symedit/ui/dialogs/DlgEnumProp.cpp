/*
 * Lets the user edit one value of an enum and writes the texts back into the enum when OK is
 * pressed. The constructor builds the fields and SetEnum fills them, so SetEnum has to run before
 * the dialog is shown. Closing passes through done, which stores the texts, keeps the dialog open
 * on a refused number and marks the file modified after a successful store. The enum is edited in
 * place through a borrowed pointer and must outlive the dialog.
 */
#include "symedit/ui/dialogs/DlgEnumProp.h"

#include "symedit/ui/dialogs/DialogHelp.h"
#include "common/AfxMessageBox.h"
#include "common/controls/ZentEdit.h"
#include "symedit/model/Enums.h"
#include "symedit/ui/dialogs/DialogTexts.h"
#include "symedit/ui/dialogs/EnumValueEdit.h"
#include "symedit/views/GlobalMisc.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace symedit {

TEnumPropDlg::TEnumPropDlg(int formatVersion, TGLMisc *misc, QWidget *parent)
    : QDialog(parent), m_FormatVersion(formatVersion), m_misc(misc)
{
    setObjectName(QStringLiteral("EnumPropDlg"));
    setWindowTitle(ZentGetResourceString(DlgEnum_Caption));
    auto *top = new QVBoxLayout(this);
    // No side margins here, so the title strip reaches both edges of the window; the grid and the
    // buttons bring their own 12 pixels.
    top->setContentsMargins(0, 0, 0, 8);
    // The tinted title strip.
    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("TitleStrip"));
    // The selector names the strip itself, which keeps the background and border off the label
    // inside it.
    strip->setStyleSheet(QStringLiteral("#TitleStrip { background: #EEF2F6; border-bottom: 1px solid rgb(127,157,185); }"));
    auto *stripLayout = new QHBoxLayout(strip);
    m_title = new QLabel(strip);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setStyleSheet(QStringLiteral("color: rgb(21,66,139);"));
    stripLayout->addWidget(m_title);
    top->addWidget(strip);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(12, 8, 12, 0);
    m_min = new TzentEdit(this);
    m_max = new TzentEdit(this);
    m_sep = new QLabel(QStringLiteral("..."), this);
    m_string = new TzentEdit(this);
    m_comment = new TzentEdit(this);
    m_string->setMinimumWidth(260);
    auto *range = new QHBoxLayout;
    range->setSpacing(6);
    range->addWidget(m_min, 1);
    range->addWidget(m_sep);
    range->addWidget(m_max, 1);
    auto label = [this](const TResStringRec &text, QWidget *buddy) {
        auto *l = new QLabel(ZentGetResourceString(text), this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(DlgEnum_Label_Value, m_min), 0, 0);
    grid->addLayout(range, 0, 1);
    grid->addWidget(label(DlgEnum_Label_String, m_string), 1, 0);
    grid->addWidget(m_string, 1, 1);
    grid->addWidget(label(DlgEnum_Label_Comment, m_comment), 2, 0);
    grid->addWidget(m_comment, 2, 1);
    top->addLayout(grid);

    auto *buttons = new QDialogButtonBox(this);
    buttons->setContentsMargins(12, 4, 12, 0);
    m_ok = buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Ok), QDialogButtonBox::AcceptRole);
    buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Cancel), QDialogButtonBox::RejectRole);
    buttons->addButton(ZentGetResourceString(DlgDialogs_Button_Help), QDialogButtonBox::HelpRole);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    InstallDialogHelp(*this, 15000, buttons);
    top->addWidget(buttons);

    // The upper bound exists in format 0x600 alone. In other formats its field is hidden but still
    // filled and read, and StoreEnumValue is told through its last argument whether ranges apply.
    const bool ranges = m_FormatVersion == 0x600;
    m_sep->setVisible(ranges);
    m_max->setVisible(ranges);
}

void TEnumPropDlg::SetEnum(TEnum *e, int selectedIndex, bool hexOrdinals)
{
    // Valid indexes run from 0 to Count() - 1: with 3 values, -1 and 3 both end here. The fields
    // keep their old texts, and the null enum makes done close without storing.
    if (!e || selectedIndex < 0 || selectedIndex >= e->Count()) {
        m_EditEnum = nullptr;
        return;
    }
    m_EditEnum = e;
    m_EnumValIndex = selectedIndex;
    m_title->setText(ZentFormat(DlgEnum_Label_TitelFmt, {e->Name()}));
    const TEnumValueTexts t = EnumValueTexts(*e, selectedIndex, hexOrdinals);
    m_min->SetAsString(t.min);
    m_max->SetAsString(t.max);
    m_string->SetAsString(t.string);
    m_comment->SetAsString(t.comment);
}

// Runs at show time because the title set by SetEnum is known by then. A title 500 pixels wide
// asks for 532; a dialog that is already wider keeps its size.
void TEnumPropDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A long title widens the dialog rather than being cut.
    const int needed = m_title->sizeHint().width() + 32;
    if (width() < needed)
        resize(needed, height());
}

// QDialog's accept and reject both end in done, so one override covers every button.
void TEnumPropDlg::done(int result)
{
    if (result == QDialog::Accepted && m_EditEnum) {
        const TEnumValueTexts texts{m_min->text(), m_max->text(), m_string->text(), m_comment->text()};
        const TEnumValueField bad = StoreEnumValue(*m_EditEnum, m_EnumValIndex, texts, m_FormatVersion == 0x600);
        if (bad != evfNone) {
            TzentEdit *field = bad == evfMin ? m_min : m_max;
            AfxMessageBox(ZentFormat(Localize_SErrEditEVVal, {field->text()}), mtError, MsgButtons({mbOK}));
            field->setFocus();
            field->selectAll();
            // Returning without the base call is what keeps the dialog open, with the refused text
            // selected for retyping.
            return;
        }
        if (m_misc)
            m_misc->SetFileModified(true);
    }
    QDialog::done(result);
}

} // namespace symedit
