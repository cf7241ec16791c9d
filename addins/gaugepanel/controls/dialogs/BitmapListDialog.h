#pragma once

#include <QIcon>

#include "addins/gaugepanel/controls/BitmapListItems.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TBitmapList;
class TzentColorBox;

// "Edit Bitmap Items": the pictures of a bitmap list with their switch
// values, edited on a working copy that OK sorts by value and hands back.
// The rules are TBitmapListItems'; this window only shows them.
class TBitmapListDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TBitmapListDialog(QWidget *parent = nullptr);

    // Takes the instrument's pictures, values and transparency.
    void Init(const TBitmapList &list);
    // OK: the values of the rows, sorted, into the instrument.
    void Apply(TBitmapList &list);

    // The file chooser and the question about cutting a wide picture; tests
    // replace them.
    std::function<QString()> ChooseFile;
    // Help opens the owner's help at the dialog's topic (HelpContext).
    std::function<void()> ShowHelp;
    static constexpr int HelpContext = 1300;
    TBitmapListItems::TSplitQuestion AskSplit;

    const TBitmapListItems &Items() const { return m_items; }
    QTreeWidget *List() const { return m_list; }
    QSpinBox *WidthEdit() const { return m_width; }
    QSpinBox *HeightEdit() const { return m_height; }
    QLineEdit *ValueEdit() const { return m_value; }
    QPushButton *RemoveButton() const { return m_remove; }
    QPushButton *ClearButton() const { return m_clear; }
    int Selected() const;
    void Select(int row);

    void Add();
    void Remove();
    void Clear();
    void MoveUp();
    void MoveDown();

private:
    void Fill();
    void SelectionChanged();
    void ValueCommitted();
    void TransparencyChanged();
    void UpdateSizeEdits();
    QString DefaultFile();

    TBitmapListItems m_items;
    QSpinBox *m_width, *m_height;
    QTreeWidget *m_list;
    QPushButton *m_add, *m_remove, *m_clear, *m_up, *m_down;
    QCheckBox *m_transparent;
    TzentColorBox *m_colour;
    QLabel *m_preview;
    QLineEdit *m_value;
};

// Opens the dialog modally for `list`; true when it was closed with OK.
// The dialog over the panel window with the add-in's icon; help goes to
// the given opener.
bool EditBitmapList(QWidget *panel, TBitmapList &list, const QIcon &icon = {}, std::function<void()> help = {});
