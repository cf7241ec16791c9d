// An address pick list of the edit-message dialog as plain data: the
// entries, the selected one (-1: none, the typed text counts) and whether the
// list can be changed. The dialog mirrors it into its combo box, so the
// rules of J1939Helpers stay testable without a window.
#pragma once

#include <QString>
#include <QStringList>

struct TJ1939AddressList {
    QStringList items;
    int selected = -1;
    QString typedText;
    bool enabled = true;
};
