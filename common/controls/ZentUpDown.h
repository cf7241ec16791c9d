#pragma once

#include <QWidget>

class QToolButton;
class TzentEdit;

// Up-down arrows beside a field. A click moves Position by Increment within
// Min and Max, shows it in the associated edit and raises OnChanged; when the
// associate is a TzentEdit, its OnUpdate fires too (with the up-down as
// sender), so the dialog treats the click as a committed entry.
class TzentUpDown : public QWidget
{
    Q_OBJECT
public:
    enum TUDBtnType { btNext, btPrev };

    explicit TzentUpDown(QWidget *parent = nullptr);

    int AsInteger() const { return m_position; }
    void SetAsInteger(int position);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetRange(int min, int max);
    int Increment() const { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment; }
    TzentEdit *Associate() const { return m_associate; }
    void SetAssociate(TzentEdit *edit);

    void Enable() { setEnabled(true); }
    void Disable() { setEnabled(false); }

    // What a press of the up or down arrow does.
    void Click(TUDBtnType button);

    QSize sizeHint() const override;

signals:
    void OnClick(TUDBtnType button);
    void OnChanged();

private:
    void showPosition();

    QToolButton *m_up;
    QToolButton *m_down;
    TzentEdit *m_associate = nullptr;
    int m_position = 0, m_min = 0, m_max = 100, m_increment = 1;
};
