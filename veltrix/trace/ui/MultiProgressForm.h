#pragma once
// TMultiProgressForm: the small floating window in which the trace windows show their long
// operations (load, save, filter, sort, export), one row each with file, operation, a
// progress bar, the percentage and an abort button. At most one exists: the first row
// creates it, completing the last row frees it. The user cannot move or resize it.

#include "veltrix/trace/ui/MultiProgressRows.h"

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QToolButton;
class QFrame;

class TMultiProgressForm : public QWidget
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 80;
    static constexpr int FormWidth = 300;

    // Adds a row and returns its cookie; unless `hidden` the window comes to the front.
    static uint32_t AddProgress(const QString &fileName, const QString &operation, std::function<void()> abortHandler,
                                bool hidden);
    static void UpdateProgress(uint32_t cookie, int progress);
    static void CompleteProgress(uint32_t cookie);
    // The one window, or none.
    static TMultiProgressForm *Instance();
    // The window it centres on (the main window); none leaves it where it is.
    static void SetCentreOn(QWidget *w);

    const TMultiProgressRows &Rows() const { return m_rows; }
    QProgressBar *ProgressBar(int row) const;
    QLabel *PercentLabel(int row) const;
    QFrame *Separator(int row) const;
    QToolButton *AbortButton(int row) const;
    void UpdateTexts();

protected:
    void mousePressEvent(QMouseEvent *) override {}

private:
    TMultiProgressForm();
    ~TMultiProgressForm() override;
    struct TRowWidgets;
    void addRow(const TMultiProgressInfo &info);
    void layoutRows();
    void centre();

    TMultiProgressRows m_rows;
    std::vector<std::unique_ptr<TRowWidgets>> m_widgets;
};
