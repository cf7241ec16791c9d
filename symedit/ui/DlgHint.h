#pragma once

// A notice with one OK button and a "Don't show this message again" box, so
// that a caller can stop showing it for good. Results: 1 when confirmed with
// the box clear, 2 when the box was ticked. Closing by the window's close box
// answers as OK does with the box as it stands (it does not count as "don't
// show again" by itself).

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace symedit {

class THintDialog : public QDialog
{
    Q_OBJECT
public:
    // type: 0 warning, 1 error, 2 information, 3 question; others show no icon.
    explicit THintDialog(quint8 type, QWidget *parent = nullptr);

    void SetText(const QString &text);
    QCheckBox *AgainCheckBox() const { return m_again; }
    QPushButton *OKButton() const { return m_ok; }
    QLabel *Label1() const { return m_label; }
    int Result() const;

    void reject() override;

private:
    void OKButtonClick();

    quint8 m_type;
    QLabel *m_image;
    QLabel *m_label;
    QCheckBox *m_again;
    QPushButton *m_ok;
};

// Shows the notice modally; the caption is the application's title when
// empty. Without a desktop the text goes to standard error and the result is 1.
int ShowHintDialog(const QString &text, quint8 type, const QString &caption, QWidget *parent = nullptr);

} // namespace symedit
