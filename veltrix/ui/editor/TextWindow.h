// TTextWindow: the window of a text document, a thin frame around the editor
// control. The document fills and reads the editor; the window only shows
// it and reports that the user closes it.
#pragma once

#include <QWidget>

class TPlusMemo;

class TTextWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TTextWindow(QWidget *parent = nullptr);
    TPlusMemo *Memo() const { return m_memo; }

signals:
    void closing(bool *accept);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TPlusMemo *m_memo;
};
