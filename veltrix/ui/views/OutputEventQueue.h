// TOutputEventQueue: the macro and event lines that wait for the output
// window's next drain. Writing a control line by line is slow, so lines are
// collected and drained together by the idle handler; a burst of ten or more
// is drained at once. At most 1000 lines wait: the oldest go first.
#pragma once

#include <QString>

#include <deque>

class QPlainTextEdit;

struct TEventQueueObject {
    bool isEvent = false;           // an events-pane line rather than a macro line
    QPlainTextEdit *memo = nullptr; // the target control
    QString message;
    int type = 1;
};

class TOutputEventQueue
{
public:
    static constexpr int kMaxLines = 1000;
    static constexpr int kDrainAtOnce = 9; // more waiting lines drain at once

    // Appends a line; answers true when the caller should drain now.
    bool Push(TEventQueueObject line);
    bool Empty() const { return m_lines.empty(); }
    int Count() const { return int(m_lines.size()); }
    TEventQueueObject Take();
    const TEventQueueObject &Front() const { return m_lines.front(); }
    void Clear() { m_lines.clear(); }

private:
    std::deque<TEventQueueObject> m_lines;
};
