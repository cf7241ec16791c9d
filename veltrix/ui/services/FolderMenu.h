// The menu behind a folder edit: "Browse..." and a submenu of default
// folders that put a path variable's form into the edit. A browsed folder
// goes back collapsed to the variables allowed there, so that the setting
// survives moving the user's folders.
#pragma once

#include "veltrix/app/PathVariables.h"

#include <QMenu>

#include <functional>

class QLineEdit;
struct TResStringRec;

struct TFolderMenuDefault {
    TPathVariables::Variable variable;
    const TResStringRec *caption;
};

class TFolderMenu : public QMenu
{
    Q_OBJECT
public:
    // `collapseExcluded`: the variables a browsed folder must not collapse to.
    TFolderMenu(QLineEdit *edit, std::initializer_list<TFolderMenuDefault> defaults,
                TPathVariables::TSet collapseExcluded, QWidget *parent);

    // Asks for a folder starting at `start`; empty when the user cancels.
    using TBrowser = std::function<QString(QWidget *parent, const QString &start)>;
    // Tests answer the folder question; an empty browser restores the dialog.
    static void SetBrowser(TBrowser browser);
    // Browses from `current` (expanded; the current folder when empty) and
    // returns the chosen folder collapsed, or an empty text after Cancel.
    static QString BrowseFolder(QWidget *parent, const QString &current, const TPathVariables::TSet &collapseExcluded);

    void Browse();

private:
    QLineEdit *m_edit;
    TPathVariables::TSet m_excluded;
};
