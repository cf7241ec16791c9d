/*
 * Builds a question with three command links and a Cancel button, and turns the way it is closed
 * into one answer. Ask creates the dialog and hands it to an installed presenter, or else runs it
 * modally if there is a desktop. A link stores its answer and accepts; every answer other than an
 * accepted one becomes Cancel, so the file is overwritten only on an explicit yes.
 */
#include "veltrix/trace/ui/OverwriteDialog.h"

#include "veltrix/trace/CANLogBuffer.h"
#include "veltrix/trace/TraceTexts.h"

#include "common/AfxMessageBox.h"
#include "common/controls/ControlsTexts.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// While set, it answers in place of the modal loop; setting an empty function brings the normal
// path back.
TOverwriteDialog::TPresenter g_presenter;

QString t(const TResStringRec &r) { return ZentGetResourceString(r); }

const TResStringRec &noLinkText(int defaultBufferType)
{
    switch (defaultBufferType) {
    case TCANLogBuffer::btLinear: return Tracer_NoStartLinear;
    case TCANLogBuffer::btRing: return Tracer_NoStartRing;
    default: return Tracer_NoStartDynamic;  // dynamic and file record into a dynamic buffer
    }
}
} // namespace

TOverwriteDialog::TOverwriteDialog(const QString &fileText, int defaultBufferType, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OverwriteDialog"));
    setWindowTitle(QApplication::applicationDisplayName());
    setMinimumWidth(440);  // room for a full path on one or two lines
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *instruction = new QLabel(t(Tracer_OverwriteFile), this);
    QFont big = instruction->font();
    big.setPointSizeF(big.pointSizeF() * 1.25);
    instruction->setFont(big);
    auto *file = new QLabel(fileText, this);
    file->setObjectName(QStringLiteral("FileText"));
    file->setWordWrap(true);
    // Lets the user select the path and copy it.
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(instruction);
    texts->addWidget(file);
    head->addWidget(icon);
    head->addLayout(texts, 1);
    top->addLayout(head);
    // The links appear in the order of these calls, below the text and above Cancel. addLink
    // appends to layout(), so the top layout must exist by now.
    m_yes = addLink(t(Tracer_YesOverwrite), TOverwriteAnswer::Yes);
    m_no = addLink(t(noLinkText(defaultBufferType)), TOverwriteAnswer::No);
    m_retry = addLink(t(Tracer_NoStartNew), TOverwriteAnswer::Retry);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(t(ControlsTexts::Dlg_Button_Cancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

QCommandLinkButton *TOverwriteDialog::addLink(const QString &text, TOverwriteAnswer answer)
{
    auto *link = new QCommandLinkButton(text, this);
    layout()->addWidget(link);
    connect(link, &QCommandLinkButton::clicked, this, [this, answer] {
        // Stored before accept(), which ends the exec() that Ask is waiting in.
        m_answer = answer;
        accept();
    });
    return link;
}

QCommandLinkButton *TOverwriteDialog::Link(TOverwriteAnswer answer) const
{
    switch (answer) {
    case TOverwriteAnswer::Yes: return m_yes;
    case TOverwriteAnswer::No: return m_no;
    case TOverwriteAnswer::Retry: return m_retry;
    // Cancel belongs to the button box and has no command link.
    default: return nullptr;
    }
}

void TOverwriteDialog::SetPresenter(TPresenter presenter) { g_presenter = std::move(presenter); }

TOverwriteAnswer TOverwriteDialog::Ask(const QString &fileText, int defaultBufferType)
{
    // Created before the presenter is asked, so the presenter gets a complete dialog whose links
    // it can click.
    TOverwriteDialog dialog(fileText, defaultBufferType, QApplication::activeWindow());
    if (g_presenter)
        return g_presenter(dialog);
    // Nobody can answer: the file is kept.
    if (!DesktopAvailable())
        return TOverwriteAnswer::Cancel;
    // Escape and closing the window count as rejected, just like the Cancel button.
    return dialog.exec() == QDialog::Accepted ? dialog.Answer() : TOverwriteAnswer::Cancel;
}
