#include "veltrix/stdmacros/ui/MacroActionDialog.h"

#include "veltrix/stdmacros/StdMacroApply.h"
#include "veltrix/stdmacros/StdMacroTexts.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TMacroActionDialog::TMacroActionDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QApplication::applicationName());
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *title = new QLabel(ZentGetResourceString(Macro_MacroAction_Title), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    auto *text = new QLabel(ZentGetResourceString(Macro_MacroAction_Text), this);
    text->setWordWrap(true);
    auto *copy = new QCommandLinkButton(ZentGetResourceString(Macro_MacroAction_CopyFileButton), this);
    copy->setObjectName(QStringLiteral("copy"));
    auto *add = new QCommandLinkButton(ZentGetResourceString(Macro_MacroAction_AddFileButton), this);
    add->setObjectName(QStringLiteral("add"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ZentGetResourceString(Macro_MacroAction_Cancel), QDialogButtonBox::RejectRole);

    auto *head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *words = new QVBoxLayout;
    words->addWidget(title);
    words->addWidget(text);
    head->addLayout(words, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(copy);
    layout->addWidget(add);
    layout->addWidget(buttons);

    connect(copy, &QPushButton::clicked, this, [this] { done(StdMacroApply::maCopyToProject); });
    connect(add, &QPushButton::clicked, this, [this] { done(StdMacroApply::maAddToProject); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(StdMacroApply::maCancel); });
    setMinimumWidth(460);
}
