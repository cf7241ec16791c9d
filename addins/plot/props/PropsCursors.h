/*
 * Declares the page listing the chart's cursors on top of the shared object page, which drives the
 * overrides for counting, lookup, adding, deleting and swatch colour.
 */
#pragma once
// The "Cursors" page: the chart's data cursors.

#include "addins/plot/props/PropsFrame.h"

class QComboBox;

class TCursorsFrame final : public TPropsObjectFrame
{
    Q_OBJECT

public:
    explicit TCursorsFrame(QWidget *parent = nullptr) : TPropsObjectFrame(parent) {}
    void AddObject() override;

protected:
    void build() override;
    // An apply reloads this page through UpdateDisplay instead of going through the dialog's
    // UpdateAll.
    bool updatesAll() const override { return false; }
    int objectCount() const override;
    TPlotObject *objectAt(int index) const override;
    void addObject() override;
    void deleteObject(int index) override;
    int swatchColor(const TPlotObject *object) const override;
    void UpdateDisplay() override;

private:
    void fillChannels();
    QComboBox *m_channels = nullptr;
};
