// TTimingWindow: the dockable tool window that lists the timing-error
// monitor's records, optionally only those of one multiplexer, with commands
// to clear and copy them, a status line and a menu that switches monitoring
// and permanent checking.
#pragma once

#include "common/vtcore/ToolClient.h"
#include "veltrix/ui/views/TimingErrors.h"

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TMultiplexer;

// One multiplexer the list can be filtered on (one with a timeout or a
// minimum interval), and the symbols set it belongs to.
struct TTimingFilterItem {
    QString name;
    TMultiplexer *mux = nullptr;
    const void *set = nullptr;
};

class TTimingWindow : public TToolClient, public ITimingTool
{
    Q_OBJECT

public:
    explicit TTimingWindow(QWidget *parent = nullptr);
    ~TTimingWindow() override;

    QString GetIdent() const override { return QStringLiteral("Timing"); }
    QString GetObjectKind() const override;

    // The multiplexers of the loaded symbols sets in their order, leaving out
    // the set `excluded`; the default reads the symbols manager.
    using TFilterSource = std::function<std::vector<TTimingFilterItem>(const void *excluded)>;
    static void SetFilterSource(TFilterSource source);
    // What the Settings entry opens; the default (also for none) is the
    // project settings dialog at its timing page.
    static void SetSettingsDialog(std::function<void()> show);

    // --- ITimingTool ---------------------------------------------------------------
    void UpdateStatusText() override;
    void AddError(TTimingError *record) override;
    void UpdateError(TTimingError *record) override;
    QString GetFilter() const override;
    void SetFilter(const QString &name) override;
    void OnApplicationEvent(TEventKind kind, QObject *subject) override;
    bool IsToolShown() const override { return isToolVisible(); }
    void ShowTool(bool show) override { setToolVisible(show); }

    void FillFilterList(const void *excluded = nullptr);
    void FillList();
    void ChooseFilter(int index); // as the user picking an item of the box
    void ClearClicked();
    void CopyClicked();
    QMenu *PopupMenu() const { return m_popup; }
    void PreparePopup();

    QComboBox *FilterBox() const { return m_filterBox; }
    QTreeWidget *List() const { return m_list; }
    QString StatusText() const;
    bool HasFilterMux() const { return m_hasFilter; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void applyTexts();
    void setRow(QTreeWidgetItem *item, TTimingError *record);
    bool passes(const TTimingError &record) const;

    TTimingErrors *m_errors;
    TTimingMux m_filterMux; // identity null: no filter
    bool m_hasFilter = false;
    std::vector<TTimingFilterItem> m_items; // the filter box's items after the first
    QLabel *m_filterLabel;
    QComboBox *m_filterBox;
    QToolButton *m_clearButton;
    QToolButton *m_copyButton;
    QTreeWidget *m_list;
    QLabel *m_status;
    QMenu *m_popup;
    QAction *m_popupClear;
    QAction *m_popupEnable;
    QAction *m_popupPermanent;
    QAction *m_popupSettings;
    QAction *m_popupHide;
};
