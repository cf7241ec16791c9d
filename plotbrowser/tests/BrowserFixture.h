#pragma once

// The plot browser's window against the test process's own registry, with
// message boxes and file dialogs answered by the test.

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/model/PlotComp.h"
#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "platform/registry/Registry.h"
#include "plotbrowser/BrowserSettings.h"
#include "plotbrowser/Main.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class BrowserFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearSettings();
        m_previousBox = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << (r.Instruction.isEmpty() ? r.Content : r.Instruction + QStringLiteral("|") + r.Content);
            return int(mrOk);
        });
        m_previousDialog = TOpenSaveFileDialog::SetPresenter([this](TOpenSaveFileDialog &d, bool save) {
            dialogs << (save ? QStringLiteral("save:") : QStringLiteral("open:")) + d.FileName;
            if (dialogAnswer.isEmpty())
                return false;
            d.FileName = dialogAnswer;
            return true;
        });
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        form.reset();
        SetMessageBoxPresenter(m_previousBox);
        TOpenSaveFileDialog::SetPresenter(m_previousDialog);
        ClearSettings();
    }

    static void ClearSettings()
    {
        TRegistry reg;
        reg.DeleteKey(PlotBrowser::SettingsKey());
    }

    // Settings values written before the window starts (absent ones stay absent).
    static void StoreSettings(const std::vector<std::pair<const char *, int>> &values)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(PlotBrowser::SettingsKey(), true));
        for (const auto &[name, value] : values)
            reg.WriteInteger(QString::fromLatin1(name), value);
    }

    PlotBrowser::TMainForm &Make(const QStringList &arguments = {})
    {
        form = std::make_unique<PlotBrowser::TMainForm>(arguments);
        return *form;
    }

    QString Write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A plot as the plotter writes it: two channels on two Y axes, a limit,
    // a null point and channels of unequal length.
    static QByteArray PlotterFile()
    {
        TPlotChart chart;
        chart.TitleText = QStringLiteral("Engine run");
        chart.AddYAxis();
        chart.YAxis(1)->Name = QStringLiteral("Y-Axis 2");
        for (int c = 0; c < 2; ++c) {
            // Fixed axes: the chart's tracking would otherwise fit them to the points when drawn.
            chart.YAxis(c)->TrackingEnabled = false;
            chart.AddChannel();
            chart.Channel(c)->YAxisName = chart.YAxis(c)->Name;
        }
        chart.Channel(0)->TitleText = QStringLiteral("Speed");
        chart.Channel(1)->TitleText = QStringLiteral("Temp");
        chart.Channel(0)->AddXY(0.5, 1.25);
        chart.Channel(0)->AddNull(1.5);
        chart.Channel(0)->AddXY(2.5, -3);
        chart.Channel(1)->AddXY(0.5, 80);
        chart.AddLimit();
        QByteArray bytes;
        PlotComp::SavePlotToStream(chart, bytes);
        return bytes;
    }

    QTemporaryDir dir;
    std::unique_ptr<PlotBrowser::TMainForm> form;
    QStringList boxes;
    QStringList dialogs;
    QString dialogAnswer;

private:
    TMessageBoxPresenter m_previousBox;
    TOpenSaveFileDialog::TPresenter m_previousDialog;
};
