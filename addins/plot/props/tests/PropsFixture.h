/*
 * Gives the dialog tests a chart with three channels and a host whose answers are plain fields
 * that a test can set and read. SetUp redirects the registry, clears the dialog's Memory and takes
 * over the message boxes; TearDown destroys the dialog before it gives the boxes back. Between
 * them open() builds a dialog on the same chart and close() accepts and destroys it, so whatever
 * survives from one opening to the next has passed through the chart, Memory or stored settings.
 */
#pragma once
// A chart behind a test host for the properties dialog: signals by name, a
// scripted signal selection, the defaults folders in a temporary folder and
// the registry in another, and message boxes answered from a list.

#include "addins/plot/model/PlotChart.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsHost.h"
#include "addins/plot/props/PropsPages.h"
#include "common/AfxMessageBox.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

class TTestPropsHost final : public IPropsHost
{
public:
    TPlotChart chart;
    QTemporaryDir folder;
    std::map<QString, TPropsSignal> signalList;
    std::map<const TPlotChannel *, QString> assigned;  // channel -> bound signal name
    TPropsSignal nextSelection;
    bool selectionChosen = false;
    int changes = 0, resets = 0, resumeStores = 0;

    TPlotChart &Chart() override { return chart; }
    int Language() const override { return 9; }
    QRect MainWindowRect() const override { return {100, 50, 1000, 800}; }
    QString FactoryDefaultsFile() const override { return folder.filePath(QStringLiteral("PlotDat/Defaults.dat")); }
    QString UserDefaultsFolder() const override { return folder.filePath(QStringLiteral("user")); }
    QString HostName() const override { return QStringLiteral("Veltrix"); }
    void ChartReset() override { ++resets; }
    // An unknown name returns false and leaves signal as the caller passed it.
    bool FindSignal(const QString &name, TPropsSignal &signal) const override
    {
        auto it = signalList.find(name);
        if (it == signalList.end())
            return false;
        signal = it->second;
        return true;
    }
    bool SelectSignal(const QString &, TPropsSignal &signal) override
    {
        // Filled in even when selectionChosen is false, so a caller has to go by the return value
        // and not by the signal.
        signal = nextSelection;
        return selectionChosen;
    }
    // The name comes back even if no such signal is listed; only available tells whether it can be
    // used. The flag is written unconditionally, so the pointer must be valid.
    QString ChannelSignal(TPlotChannel *channel, bool *available) const override
    {
        *available = signalList.count(channel->SignalName) > 0;
        return channel->SignalName;
    }
    void AssignSignal(TPlotChannel *channel, const QString &name) override { channel->SignalName = name; }
    void Changed() override { ++changes; }
    void StoreResumeValues() override { ++resumeStores; }
};

// The plotter window's place among the chart's observers: it registered first.
class TWindowObserver final : public IPlotChartObserver
{
public:
    // Not owned: the log must outlive the observer.
    std::vector<QString> *log;
    explicit TWindowObserver(std::vector<QString> *l) : log(l) {}
    void ObjectInserted(TPlotObject *, int) override { log->push_back(QStringLiteral("window insert")); }
    void ObjectRemoving(TPlotObject *, int) override { log->push_back(QStringLiteral("window remove")); }
};

class PropsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registryDir.isValid());
        qputenv("VELTRIX_REGISTRY_DIR", registryDir.path().toLocal8Bit());
        // Memory is shared by all dialogs in the process and would otherwise carry a page from one
        // test into the next.
        TPropertiesDialog::Memory() = {};
        // Records the text of each box, or its instruction if the content is empty, and answers
        // from the front of the list. Once answers is used up, each further box gets mrOk, so a
        // test should compare the number of boxes as well.
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes.push_back(r.Content.isEmpty() ? r.Instruction : r.Content);
            if (answers.empty())
                return int(mrOk);
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        for (int i = 0; i < 3; ++i)
            host.chart.AddChannel();
    }
    void TearDown() override
    {
        dialog.reset();
        SetMessageBoxPresenter(previous);
    }

    // Page and index are set before show(), where they take effect. If a dialog is still open, the
    // new one is built before the old one is destroyed, and the old one goes without being
    // accepted.
    TPropertiesDialog &open(TShowProperties sp = spNone, int index = 0)
    {
        dialog = std::make_unique<TPropertiesDialog>(host);
        dialog->SetShowProperties(sp);
        dialog->SetObjectIndex(index);
        dialog->show();
        return *dialog;
    }
    void close()
    {
        dialog->accept();
        dialog.reset();
    }
    // Shows the page at this position and makes it if need be. The cast is unchecked, so T must be
    // the class of that page or one of its bases.
    template <class T>
    T *page(int position)
    {
        return static_cast<T *>(dialog->ShowFrame(position));
    }

    QTemporaryDir registryDir;
    TTestPropsHost host;
    std::unique_ptr<TPropertiesDialog> dialog;
    std::vector<QString> boxes;
    std::vector<int> answers;
    TMessageBoxPresenter previous;
};
