#pragma once

// TAboutDialog: the plot browser's about box with its picture and its
// reflection, the program's four-part version and the copyright lines.

#include <QDialog>

class QLabel;
class TzentReflection;

namespace PlotBrowser {

class TAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutDialog(QWidget *parent = nullptr);

    QLabel *Picture, *Title, *VersionCaption, *Version, *Copyright, *Rights;
    // The picture's faded mirror image below it.
    TzentReflection *Reflection;
    // The file whose version the box shows: the running program.
    QString ProgramFile;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace PlotBrowser
