/*
 * Builds the whole question in the constructor and keeps no state of its own. Every way out ends
 * in a result code passed to done(), which is what exec() returns to the caller.
 */
#include "veltrix/ui/services/CommandLinkDialog.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TCommandLinkDialog::TCommandLinkDialog(const QString &title, const QString &text, const QList<TCommandLink> &links,
                                       const QString &cancelText, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QApplication::applicationName());
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *heading = new QLabel(title, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    auto *body = new QLabel(text, this);
    body->setWordWrap(true);

    auto *head = new QHBoxLayout;
    head->addWidget(icon, 0, Qt::AlignTop);
    auto *words = new QVBoxLayout;
    words->addWidget(heading);
    words->addWidget(body);
    head->addLayout(words, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    for (const TCommandLink &link : links) {
        auto *button = new QCommandLinkButton(link.text, this);
        button->setObjectName(link.objectName);
        // Copied because the button is clicked long after the loop's reference to the link has
        // ended. A link should carry a nonzero result, or its choice can't be told from Cancel.
        const int result = link.result;
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        layout->addWidget(button);
    }
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
    // 0 equals QDialog::Rejected, so the button gives the same answer as Escape or the close box.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(0); });
    layout->addWidget(buttons);
    setMinimumWidth(460);
}
