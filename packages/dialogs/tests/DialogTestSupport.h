// What the dialog tests share: a recorder of message boxes and a way to act
// on a modal dialog once its export has shown it.
#pragma once

#include "common/AfxMessageBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers every message box with `answer` and keeps what was asked.
class TMessageBoxRecorder
{
public:
    explicit TMessageBoxRecorder(int answer = mrOk)
    {
        m_previous = SetMessageBoxPresenter([this, answer](const TMessageBoxRequest &r) {
            requests.push_back(r);
            return answer;
        });
    }
    ~TMessageBoxRecorder() { SetMessageBoxPresenter(m_previous); }
    std::vector<TMessageBoxRequest> requests;

private:
    TMessageBoxPresenter m_previous;
};

// Runs `act` on the active modal dialog as soon as there is one (checked
// from the event loop, for up to 10 seconds).
inline void WhenModal(std::function<void(QWidget *)> act)
{
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    auto poll = std::make_shared<std::function<void()>>();
    // The stored function holds its own pointer, to queue itself again; it
    // lets go when it is done (each timer runs a copy), or it is never freed.
    *poll = [act, deadline, poll] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            *poll = nullptr;
            act(w);
            return;
        }
        if (!deadline->hasExpired())
            QTimer::singleShot(5, *poll);
        else
            *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
}
