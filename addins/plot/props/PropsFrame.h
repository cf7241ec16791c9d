#pragma once
// The pages of the properties dialog: the interface the dialog drives them
// through, and the common page (its control table, sub-page tabs, the
// initializing flag, enabling by name prefix and, for the object pages, the
// list of chart objects with Add and Remove).

#include "addins/plot/model/PlotObject.h"
#include "addins/plot/props/PropsBinding.h"
#include "common/controls/ZentListBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QWidget>

#include <functional>

class IPropsHost;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TPropsFontPicker;
class TzentColorBox;
class TPlotChart;
class TPropertiesDialog;
struct TResStringRec;

class IPropertiesFrame
{
public:
    virtual ~IPropertiesFrame() = default;
    virtual void InitializeFrame(TPropertiesDialog &dialog) = 0;
    virtual void UpdateDisplay() = 0;
    virtual void ObjectInserted(TPlotObject *object) = 0;
    virtual void ObjectRemoved(TPlotObject *object) = 0;
    virtual void SelectIndex(int index) = 0;
    virtual void SelectObject(TPlotObject *object) = 0;
    // which 0: the outer sub-page, 1: the inner one; -1 without such tabs.
    virtual int GetPageIndex(int which) = 0;
};

class TPropsFrame : public QWidget, public IPropertiesFrame
{
    Q_OBJECT

public:
    explicit TPropsFrame(QWidget *parent = nullptr) : QWidget(parent) {}

    void InitializeFrame(TPropertiesDialog &dialog) override;
    void UpdateDisplay() override;
    void ObjectInserted(TPlotObject *) override {}
    void ObjectRemoved(TPlotObject *) override {}
    void SelectIndex(int) override {}
    void SelectObject(TPlotObject *) override {}
    int GetPageIndex(int which) override;
    // Puts the remembered sub-pages back (out-of-range indexes are ignored).
    void RestorePageIndexes(int outer, int inner);

    const TPropsBinding &Binding() const { return m_binding; }
    // The object the table loads from and applies to (none: controls disabled).
    virtual QObject *Target() const = 0;
    // Writes every control into the target (the page's change handler).
    void ApplyPage();
    bool Initializing() const { return m_initializing; }

    // Enables or disables every control whose object name starts with the
    // prefix (without regard to case); labels, tabs and pages stay as they are.
    static void SetControlsEnabled(QWidget *page, const QString &prefix, bool enabled);

protected:
    // Builds the controls and the table; called once by InitializeFrame.
    virtual void build() = 0;
    // After the table has been loaded (the page's own rules).
    virtual void loaded() {}
    // After the table was applied, before the reloads.
    virtual void applied() {}
    // Whether an apply reloads every page (true) or only this one.
    virtual bool updatesAll() const { return true; }

    TPlotChart &chart() const;
    IPropsHost &host() const;
    TPropertiesDialog &dialog() const { return *m_dialog; }
    QString text(const TResStringRec &record) const;

    // Layout helpers: a tab with a form, and labelled rows in it.
    QTabWidget *tabs(QWidget *parent = nullptr);
    QFormLayout *addTab(QTabWidget *tabs, const TResStringRec &caption);
    template <class W>
    W *row(QFormLayout *form, const TResStringRec &caption, const char *name);
    QWidget *named(QWidget *w, const char *name);
    // Controls bound to a property of the target, named prefix + property.
    QLineEdit *edit(QFormLayout *form, const TResStringRec &caption, const char *property, TPropsKind kind);
    QSpinBox *spin(QFormLayout *form, const TResStringRec &caption, const char *property, int min, int max,
                   int step = 1);
    QCheckBox *check(QFormLayout *form, const TResStringRec &caption, const char *property);
    QComboBox *list(QFormLayout *form, const TResStringRec &caption, const char *property,
                    std::initializer_list<const TResStringRec *> items, std::vector<int> values = {},
                    int fallback = -1);
    TzentColorBox *color(QFormLayout *form, const TResStringRec &caption, const char *property);
    // A font button with the font's description beside it (null label: none).
    TPropsFontPicker *font(QFormLayout *form, const char *property, bool description = true);
    QComboBox *dateTimeFormat(QFormLayout *form, const TResStringRec &caption, const char *property);
    QFormLayout *group(QFormLayout *form, const TResStringRec &caption);
    // The sub-pages both axis pages share (General, Title, Labels with its
    // inner tabs, Tracking, Scale); the Y-Axes page adds its own rows to the
    // forms it gets back.
    struct TAxisForms
    {
        QFormLayout *General, *Title, *Labels, *Cursor, *Legend, *Tracking, *Scroll, *Scale;
    };
    TAxisForms buildAxisTabs(QWidget *area, bool yAxis);
    QString controlName(const char *property) const { return m_prefix + QString::fromLatin1(property); }
    // The description labels of the page's font buttons, refreshed on every load.
    std::vector<std::pair<TPropsFontPicker *, QLabel *>> m_fontLabels;

    TPropsBinding m_binding;
    QTabWidget *m_tabs = nullptr;
    QTabWidget *m_innerTabs = nullptr;
    QString m_prefix;

private:
    void refused(QWidget *control, const QString &typed, bool span);

    TPropertiesDialog *m_dialog = nullptr;
    bool m_initializing = false;
};

// A page over a list of chart objects of one kind.
class TPropsObjectFrame : public TPropsFrame
{
    Q_OBJECT

public:
    explicit TPropsObjectFrame(QWidget *parent = nullptr) : TPropsFrame(parent) {}

    void InitializeFrame(TPropertiesDialog &dialog) override;
    void UpdateDisplay() override;
    void ObjectInserted(TPlotObject *object) override;
    void ObjectRemoved(TPlotObject *object) override;
    void SelectIndex(int index) override;
    void SelectObject(TPlotObject *object) override;
    QObject *Target() const override { return Selected(); }

    TPlotObject *Selected() const;
    TzentListBox *List() const { return m_list; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *RemoveButton() const { return m_remove; }
    // Add and Remove as the buttons do them.
    virtual void AddObject();
    void RemoveSelected();

protected:
    // The kind's objects in the chart, and how to make and destroy one.
    virtual int objectCount() const = 0;
    virtual TPlotObject *objectAt(int index) const = 0;
    virtual void addObject() = 0;
    virtual void deleteObject(int index) = 0;
    virtual bool canRemove() const;
    // The swatch colour of an entry (-1: none).
    virtual int swatchColor(const TPlotObject *) const { return -1; }
    // After a selection by the user, Add or Remove.
    virtual void selectionMoved() {}
    // Builds the list column (label, list, Add, Remove) and returns the area
    // beside it for the page's tabs.
    QWidget *buildListColumn(const TResStringRec &label, const TResStringRec &removeText, bool listVisible = true);
    void fillList();
    void refreshList();
    int indexOfObject(const TPlotObject *object) const;

    TzentListBox *m_list = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
};

template <class W>
W *TPropsFrame::row(QFormLayout *form, const TResStringRec &caption, const char *name)
{
    auto *w = new W;
    w->setObjectName(QString::fromLatin1(name));
    auto *label = new QLabel(text(caption));
    label->setBuddy(w);
    form->addRow(label, w);
    return w;
}
