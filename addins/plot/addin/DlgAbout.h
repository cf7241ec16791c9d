#pragma once
// The plotter's about box: the suite's picture with its reflection, the
// add-in's four-part file version and the copyright lines on a gradient.

#include <QDialog>

class QLabel;
class QPushButton;
class TzentPanel;
class TzentReflection;

class TAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutDialog(QWidget *parent = nullptr);

    TzentPanel *Panel;
    QLabel *TitleLabel, *VersionLabel1, *VersionLabel2, *CopyrightLabel, *RightsLabel, *ZentImage;
    TzentReflection *zentReflection1;
    QPushButton *OKButton;
    // The library whose version is shown: the add-in module.
    QString LibraryFile;

protected:
    void showEvent(QShowEvent *event) override;
};
