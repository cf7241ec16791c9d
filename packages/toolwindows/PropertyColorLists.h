// The colour lists the properties window's colour editors share for the
// window's life: colours given a description (chosen in the colour dialog,
// or shown values without a name) and the recently chosen colours. An editor
// lists both below the standard colours and hands the custom ones to the
// colour dialog.
#pragma once

#include "common/controls/ZentColorBox.h"

#include <QList>
#include <QString>

struct TPropertyColorLists
{
    struct TCustom
    {
        TColor color = 0;
        QString description;
    };
    static constexpr int kMaxRecent = 8;

    QList<TCustom> custom;
    QList<TColor> recent;

    bool HasCustom(TColor color) const;
    // A shown colour without a standard or system name joins the custom list.
    void NoteShown(TColor color, int language);
    // A chosen colour moves to the front of the recent list.
    void NoteChosen(TColor color);
    // The dialog's custom colours, in its order (descriptions are dropped).
    void SetFromDialog(const QList<TColor> &colors);
};

class TPropertyColorBox : public TzentColorBox
{
    Q_OBJECT

public:
    TPropertyColorBox(TPropertyColorLists &lists, QWidget *parent = nullptr);

protected:
    bool PickCustomColor() override;

private:
    void addListEntries();
    TPropertyColorLists &m_lists;
};
