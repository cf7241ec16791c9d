#pragma once

// The about box: the program's name, logo, version and copyright on a
// gradient background; OK, Enter or Escape close it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace symedit {

class TInfoDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoDlg(QWidget *parent = nullptr);

    const QString &Version() const { return m_sVersion; }
    QLabel *VersionLabel() const { return m_versionLabel; }

    // The ribbon's text colour, in which the texts are drawn and the gradient ends.
    static QColor RibbonTextColor();

private:
    QString m_sVersion;
    QLabel *m_versionLabel;
};

} // namespace symedit
