#pragma once
// TLayoutCommands: the commands of the "Layout" tab's bit grid. Bring to Front and Send to
// Back act on the grid's selected band and are enabled exactly while one is selected; a right
// click selects the band under the mouse (or none) before the grid's popup opens on it; Invert
// Bit Index numbers the bits the other way round.

#include <QObject>

namespace symedit {

class TMainForm;

class TLayoutCommands : public QObject
{
    Q_OBJECT
public:
    TLayoutCommands(TMainForm &form, QObject *parent);

    void BringToFront();
    void SendToBack();
    void InvertBitIndex(bool checked);
    // Front and back follow the grid's selection.
    void SelectionChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMainForm &m_form;
};

} // namespace symedit
