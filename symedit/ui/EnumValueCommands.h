#pragma once
// TEnumValueCommands: the Edit tab's commands on the values of the enum shown on the enum page
// (add, delete, edit in the enum value dialog, hexadecimal display, sorting) and the value
// list's selection, double click and keys.

#include "symedit/ui/dialogs/DlgEnumProp.h"

#include <QObject>
#include <QPointer>

class QTreeWidget;

namespace symedit {

class TDocument;
class TEnum;
class TMainForm;

class TEnumValueCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the commands and the page's value list; a child of the document.
    TEnumValueCommands(TMainForm &form, TDocument &doc);

    void AddValue();
    // Every selected value, from the last row to the first.
    void DeleteValues();
    // Only with one row selected: the enum value dialog, made for this use.
    void EditValue();
    void ShowHexValues(bool on);
    void SortByValues(bool ascending);

    QTreeWidget *ValueList() const;
    // The dialog of the running edit; nullptr between uses.
    TEnumPropDlg *Dialog() const { return m_dialog; }

private:
    TEnum *activeEnum() const;
    void refillPage();
    void selectionChanged();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TMainForm &m_form;
    TDocument &m_doc;
    QPointer<TEnumPropDlg> m_dialog;
};

} // namespace symedit
