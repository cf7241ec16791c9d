#pragma once
// TzentThemeManager: follows changes of the desktop's visual style (theme,
// colour scheme, palette) and has the main window repainted, so that the
// owner-drawn parts of the suite's controls pick up the new style.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class TzentThemeManager : public QObject
{
public:
    // One per process: a new manager takes over from any earlier one.
    TzentThemeManager();
    ~TzentThemeManager() override;

    // The process's manager. A program with windows has one from the start
    // of its application object; otherwise it is made on first use.
    static TzentThemeManager *instance();
    // The manager that answers now, without making one.
    static TzentThemeManager *active();

    // The window repainted after a change; without one, the first visible
    // top-level window that has no parent.
    static void setMainForm(QWidget *form);
    static QWidget *mainForm();

    std::function<void(TzentThemeManager *sender)> OnThemeChange;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void themeChanged();
};
