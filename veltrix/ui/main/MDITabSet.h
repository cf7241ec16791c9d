// TMDITabSet: the self-drawn strip of document tabs above the MDI area, in
// one of four looks, with hot tracking, drag reordering, middle-click close,
// the active-files drop-down and a close button. The rules live in
// TMDITabsModel; this widget paints them and turns mouse input into them.
#pragma once

#include "veltrix/ui/main/MDITabsModel.h"

#include <QIcon>
#include <QList>
#include <QWidget>

class QToolButton;
class QMenu;

class TMDITabSet : public QWidget
{
    Q_OBJECT

public:
    explicit TMDITabSet(QWidget *parent = nullptr);

    TMDITabsModel &Model() { return m_model; }
    const TMDITabsModel &Model() const { return m_model; }
    void SetImages(const QList<QIcon> &images);
    int AddImage(const QIcon &icon);
    int ImageCount() const { return int(m_images.size()); }
    QIcon Image(int index) const { return m_images.value(index); }
    void SetStyle(TMDITabSetStyle style);
    TMDITabSetStyle Style() const { return m_model.Style(); }
    bool MiddleMouseButtonClosesTab() const { return m_middleCloses; }
    void SetMiddleMouseButtonClosesTab(bool value) { m_middleCloses = value; }
    QToolButton *ActiveFilesButton() const { return m_activeFiles; }
    QToolButton *CloseButton() const { return m_close; }
    QMenu *ActiveFilesMenu() const { return m_menu; }
    void SetButtonHints(const QString &activeFiles, const QString &close);
    // Re-lays out and repaints after a change of the tabs.
    void TabsChanged();
    int HotTab() const { return m_hotTab; }
    QSize sizeHint() const override;

signals:
    void MouseOverTab(int index);
    void TabSelected(int index, bool byUser);
    void CloseTab(int index);
    void SelectedTabClicked(int button);
    void ContextPopup(int index, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void relayout();
    void updateButtons();
    void showActiveFiles();
    void paintTab(class QPainter &p, int index);
    QColor background() const;
    QColor gradient() const;
    int startMargin() const;
    int endMargin() const;

    TMDITabsModel m_model;
    QList<QIcon> m_images;
    QToolButton *m_activeFiles;
    QToolButton *m_close;
    QMenu *m_menu;
    int m_pressedTab = -1;
    int m_pressX = 0;
    int m_hotTab = -1;
    int m_mouseOverTab = -1;
    quint64 m_oldTabID = 0;
    bool m_middleCloses = true;
};
