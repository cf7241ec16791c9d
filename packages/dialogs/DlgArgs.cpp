#include "packages/dialogs/DlgArgs.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/DialogImages.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "packages/dialogs/ToolVariables.h"
#include "typelibs/Veltrix6/HostPrivate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

TAskArgsDialog::TAskArgsDialog(QWidget *parent) : TDialogFrame(parent, 0, true)
{
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("AskArgsDialog"));
    setWindowTitle(ZentGetResourceString(DlgArgs_Caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 12);
    outer->addWidget(new TzentLabel(ZentGetResourceString(DlgArgs_Arguments), this));
    auto *row = new QHBoxLayout;
    ArgsMemo = new QPlainTextEdit(this);
    ArgsMemo->setObjectName(QStringLiteral("ArgsMemo"));
    ArgsMemo->installEventFilter(this);
    row->addWidget(ArgsMemo, 1);
    TranslateButton = new TzentButton(this);
    TranslateButton->setObjectName(QStringLiteral("TranslateButton"));
    TranslateButton->SetPicture(DialogImages::Picture(DialogImages::piVariable, 24));
    TranslateButton->SetDisabledPicture(DialogImages::Picture(DialogImages::piVariable, 24, true));
    TranslateButton->setFixedSize(35, 34);
    TranslateButton->setToolTip(ZentGetResourceString(DlgArgs_TranslateMacros));
    TranslateButton->setAutoDefault(false);
    TranslateButton->setEnabled(false);
    auto *side = new QVBoxLayout;
    side->addWidget(TranslateButton);
    side->addStretch(1);
    row->addLayout(side);
    outer->addLayout(row, 1);
    outer->addLayout(CreateButtonRow());
    connect(ArgsMemo, &QPlainTextEdit::textChanged, this,
            [this] { TranslateButton->setEnabled(ToolVariables::HasVariable(ArgsMemo->toPlainText())); });
    connect(TranslateButton, &QPushButton::clicked, this, [this] { Guard([this] { Translate(); }); });
    setMinimumSize(250, 150);
    resize(372, 127 + 30);
}

void TAskArgsDialog::SetArguments(const QString &args, IUserTool *tool)
{
    m_args = args;
    m_pUserTool = tool;
    ArgsMemo->setPlainText(args);
    ArgsMemo->moveCursor(QTextCursor::End);
}

void TAskArgsDialog::Translate()
{
    if (!m_pUserTool)
        return;
    const QString expanded = m_pUserTool->ExpandArguments(ArgsMemo->toPlainText());
    // Through the cursor, so that Ctrl+Z brings the variables back.
    QTextCursor cursor = ArgsMemo->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.insertText(expanded);
    ArgsMemo->setTextCursor(cursor);
}

void TAskArgsDialog::done(int result)
{
    if (result == Accepted)
        m_args = ArgsMemo->toPlainText();
    TDialogFrame::done(result);
}

bool TAskArgsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter confirms the dialog instead of breaking the line.
    if (watched == ArgsMemo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

bool ArgumentsDialog(IVTApplication *app, IUserTool *tool, QString &args)
{
    ExtDialogsTexts::FollowHost(app);
    if (!app)
        return false;
    TAskArgsDialog form(QApplication::activeWindow());
    form.SetArguments(args, tool);
    form.CenterOnMainForm();
    if (ExecPackageDialog(form) != QDialog::Accepted)
        return false;
    args = form.Arguments();
    return true;
}
