/*
 * Builds the controls that dialogs place below a file list. Each helper creates its widgets under
 * the given parent, so Qt deletes them together with it, and the pointers handed back carry no
 * ownership. The button row and the location group go straight into the caller's layout, while the
 * description comes back unplaced.
 */
#include "packages/dialogs/FileListParts.h"

#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/DataModuleExtended.h"
#include "packages/dialogs/DialogFrame.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>

namespace FileListParts {

void AddAddRemoveRow(QBoxLayout *layout, QWidget *parent, const QString &addText, const QString &removeText,
                     TzentButton *&add, TzentButton *&remove)
{
    // The row has no owner until addLayout() below hands it to the caller's layout. The stretch
    // goes in first so that it takes the spare width and pushes both buttons to the right.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    add = new TzentButton(addText, parent);
    add->setObjectName(QStringLiteral("AddButton"));
    SetCaptionPicture(add, DataModuleExt().CommonButtonImage(1));
    remove = new TzentButton(removeText, parent);
    remove->setObjectName(QStringLiteral("RemoveButton"));
    SetCaptionPicture(remove, DataModuleExt().CommonButtonImage(2));
    remove->SetDisabledPicture(DataModuleExt().CommonButtonImage(3));
    remove->setEnabled(false);
    // The German captions are longer; the layout gives both the width they need.
    for (TzentButton *b : {add, remove}) {
        // Qt lets an auto-default button in a dialog answer the Enter key, so both buttons give
        // that up.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        row->addWidget(b);
    }
    layout->addLayout(row);
}

QPlainTextEdit *CreateDescription(QWidget *parent, const QString &objectName, int height)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(objectName);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFixedHeight(height);
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    memo->setPalette(pal);
    return memo;
}

void AddLocationGroup(QBoxLayout *layout, QWidget *parent, const QString &title, QGroupBox *&group,
                      TzentLabel *&label)
{
    group = new QGroupBox(title, parent);
    auto *inner = new QVBoxLayout(group);
    label = new TzentLabel(group);
    label->setObjectName(QStringLiteral("LocationLabel"));
    // A long path is cut by the label, never widens the dialog.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    inner->addWidget(label);
    layout->addWidget(group);
}

} // namespace FileListParts
