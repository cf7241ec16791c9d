/*
 * Lets the user enter a search text and passes it to the trace window, which does the searching.
 * Show creates the dialog as a child of the window or finds the existing one again. The window
 * reports the end of a search through findFinished, and closing the dialog cancels the search.
 */
#include "veltrix/trace/ui/TraceFindDialog.h"

#include "veltrix/trace/TraceWndTexts.h"
#include "veltrix/trace/ui/TraceLineView.h"
#include "veltrix/trace/ui/TraceWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QString t(const TResStringRec &r) { return ZentGetResourceString(r); }
}

TTraceFindDialog::TTraceFindDialog(TTraceWindow *window)
    : QDialog(window), m_window(window), m_text(new QLineEdit(this)), m_matchCase(new QCheckBox(this)),
      m_find(new QPushButton(this)), m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("TraceFindDialog"));
    setModal(false);
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("FindWhat"));
    label->setBuddy(m_text);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(m_matchCase, 1, 0, 1, 2);
    auto *buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(m_find, QDialogButtonBox::ActionRole);
    buttons->addButton(m_close, QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 0, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    m_find->setDefault(true);
    m_text->setMinimumWidth(220);
    updateTexts();
    // textChanged fires only on a change, so the button's state for the initially empty field is
    // set here.
    updateFindButton();
    connect(m_text, &QLineEdit::textChanged, this, &TTraceFindDialog::updateFindButton);
    connect(m_find, &QPushButton::clicked, this, [this] {
        if (m_window && !m_text->text().isEmpty())
            m_window->Find(m_text->text(), m_matchCase->isChecked());
    });
    // Goes through close so that closeEvent runs and cancels the search.
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    connect(window, &TTraceWindow::findFinished, this, [this](bool found) {
        // The visibility check keeps a search that ends after closing from activating the dialog.
        if (!found && isVisible()) {
            activateWindow();
            m_text->setFocus();
        }
    });
}

TTraceFindDialog *TTraceFindDialog::Show(TTraceWindow *window)
{
    // Closing only hides the dialog, so the child found here still has its last text and
    // match-case setting.
    auto *dialog = window->findChild<TTraceFindDialog *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog)
        dialog = new TTraceFindDialog(window);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->m_text->setFocus();
    // With the old text selected, typing replaces it.
    dialog->m_text->selectAll();
    return dialog;
}

void TTraceFindDialog::closeEvent(QCloseEvent *event)
{
    if (m_window)
        m_window->CancelFind();
    QDialog::closeEvent(event);
}

void TTraceFindDialog::updateTexts()
{
    setWindowTitle(t(TraceWnd_FindCaption));
    // The label has no member and is found by its object name, so the constructor must name it
    // before calling this.
    findChild<QLabel *>(QStringLiteral("FindWhat"))->setText(t(TraceWnd_FindWhat));
    m_matchCase->setText(t(TraceWnd_FindMatchCase));
    m_find->setText(t(TraceWnd_FindNext));
    m_close->setText(t(TraceWnd_FindClose));
}

void TTraceFindDialog::updateFindButton() { m_find->setEnabled(!m_text->text().isEmpty()); }
