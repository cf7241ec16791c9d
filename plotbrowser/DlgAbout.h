#pragma once

// TAboutDialog: the plot browser's about box with its picture, the program's
// four-part version and the copyright lines.

#include <QDialog>

class QLabel;

namespace PlotBrowser {

class TAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutDialog(QWidget *parent = nullptr);

    QLabel *Picture, *Title, *VersionCaption, *Version, *Copyright, *Rights;
    // The file whose version the box shows: the running program.
    QString ProgramFile;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace PlotBrowser
