// TAboutView: the content of the about window, the about page built in the
// per-user data folder, shown as rich text. Reloading reads the page again.
#pragma once

#include "veltrix/app/WindowContentIntf.h"

#include <QTextBrowser>

class TAboutView : public QTextBrowser, public IToolWindow
{
    Q_OBJECT

public:
    explicit TAboutView(QWidget *parent = nullptr);

    QString GetCaption() override;
    void Reload() override;

    // Enters the about window's kind in the kind table.
    static void RegisterKind();
};
