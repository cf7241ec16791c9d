/*
 * Shows a notice with an OK button and a check box, and reports through the dialog's result code
 * whether the box was ticked. OK, Escape and the close box all lead to OKButtonClick, so the
 * dialog has no answer that means cancelled. ShowHintDialog wraps this in one modal call and falls
 * back to standard error when there is no desktop.
 */
#include "symedit/ui/DlgHint.h"

#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"
#include "symedit/ui/texts/DlgHintTexts.h"
#include "symedit/ui/texts/DlgTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cstdio>

namespace symedit {

namespace {
// SP_CustomBase serves as the mark for "no icon"; the constructor tests for it and then leaves the
// image label empty.
QStyle::StandardPixmap iconOf(quint8 type)
{
    switch (type) {
    case 0: return QStyle::SP_MessageBoxWarning;
    case 1: return QStyle::SP_MessageBoxCritical;
    case 2: return QStyle::SP_MessageBoxInformation;
    case 3: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_CustomBase;
    }
}
} // namespace

THintDialog::THintDialog(quint8 type, QWidget *parent) : QDialog(parent), m_type(type)
{
    setObjectName(QStringLiteral("HintDialog"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    // The fixed size keeps the icon column in place, so the text starts at the same position with
    // or without an icon.
    m_image->setFixedSize(32, 32);
    if (iconOf(type) != QStyle::SP_CustomBase)
        m_image->setPixmap(style()->standardIcon(iconOf(type)).pixmap(32, 32));
    grid->addWidget(m_image, 0, 0, Qt::AlignTop);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setMinimumSize(277, 101);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_label, 0, 1, 1, 2);
    m_again = new QCheckBox(ZentGetResourceString(DlgHint_Label_Again), this);
    m_again->setObjectName(QStringLiteral("AgainCheckBox"));
    grid->addWidget(m_again, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    m_ok = new QPushButton(ZentGetResourceString(Dlg_Button_Ok), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(75);
    grid->addWidget(m_ok, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    connect(m_ok, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    setMinimumWidth(340);
}

void THintDialog::SetText(const QString &text) { m_label->setText(text); }

// Reads the box at the moment of the call. The value 1 equals QDialog::Accepted but 2 does not, so
// callers must compare with the numbers and not test for Accepted.
int THintDialog::Result() const { return m_again->isChecked() ? 2 : 1; }

// Closes through done and not through accept, so exec returns 1 or 2. With 2 Qt emits finished but
// neither accepted nor rejected. It must not call reject, which leads back here.
void THintDialog::OKButtonClick() { done(Result()); }

// Escape and the close box both end here: they answer as OK does.
void THintDialog::reject() { OKButtonClick(); }

int ShowHintDialog(const QString &text, quint8 type, const QString &caption, QWidget *parent)
{
    // Nobody can tick the box without a desktop: the notice goes to standard
    // error and stays a notice to show again.
    if (!DesktopAvailable()) {
        // Tested before any widget is made, so this path works without a window system.
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return 1;
    }
    // Centred on the main window when the caller names none.
    THintDialog dialog(type, parent ? parent : QApplication::activeWindow());
    dialog.setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
    dialog.SetText(text);
    return dialog.exec();
}

} // namespace symedit
