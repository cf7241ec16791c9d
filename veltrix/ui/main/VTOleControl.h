// TVTOleControl: the host of an add-in's window (a QWidget made by the
// add-in host for a class id) inside a TWindow. Enter and Escape go first
// to the control's IToolClient; F1 asks its IContextHelp, else the nearest
// form with a help context; focus changes are told to the application so
// that the control's window becomes the active one.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

struct IToolClient;
class TWindow;

// What an add-in window answers to F1: true when it names its help.
class IContextHelp
{
public:
    virtual ~IContextHelp() = default;
    virtual bool GetContextHelp(QString &helpFile, int &helpContext) = 0;
};

class TVTOleControl : public QWidget
{
    Q_OBJECT

public:
    TVTOleControl(QWidget *control, const QString &clsid, QWidget *owner = nullptr);
    // The windows' control factory: the add-in host's widget of the class,
    // inside a host that keeps the add-in's object. Raises as the add-in
    // host does.
    static QWidget *CreateHosted(TWindow *owner, const QString &clsid);
    QWidget *Control() const { return m_control; }
    QString ClassId() const { return m_clsid; }

    // Opens help: a help page (".html", or a ".chm" or ".hlp" name) at the
    // context, or (empty file) the program's own help; the program's help
    // road unless a test sets another (an empty viewer puts it back).
    using THelpViewer = std::function<void(const QString &file, int context)>;
    static void SetHelpViewer(THelpViewer viewer);
    // Told when a hosted control gains (true) or loses the focus.
    using TFocusHandler = std::function<void(TVTOleControl *control, bool gotFocus)>;
    static void SetFocusHandler(TFocusHandler handler);
    // The window Escape hands the focus to when the control keeps no use for it.
    static void SetMainWindow(QWidget *window);

    // The key handling, also reachable without a real key press.
    bool HandleKey(int key);
    void ShowHelp();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    IToolClient *toolClient() const;
    void watch(QObject *object);

    QPointer<QWidget> m_control;
    QString m_clsid;
};
