// Deferred work posted to the main window: application messages with their
// offsets from the first application message number, run when the event loop
// reaches them. A message posted after the main window is gone is dropped.
#pragma once

#include <QEvent>

enum TAppMessage : int {
    amFileDateCheck = 0,
    amAsyncOpenProject = 6,
    amAsyncOpenProjectDialog = 7,
    amAsyncSelectObject = 9,
    amAsyncExecuteCommand = 10,
    amAsyncNewProject = 13,
    amWindowStyleChange = 15,
    amAsyncOpenFileDialog = 16,
    amAsyncNewProjectAssistant = 17,
    amQuit = 18,
};

class TAppMessageEvent : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }
    explicit TAppMessageEvent(TAppMessage message, qintptr wParam = 0, qintptr lParam = 0)
        : QEvent(eventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}
    TAppMessage message() const { return m_message; }
    qintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }

private:
    TAppMessage m_message;
    qintptr m_wParam;
    qintptr m_lParam;
};
