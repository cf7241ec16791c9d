#pragma once

// The ribbon's saved state (which quick access items are shown, whether the
// ribbon is minimised) as a small versioned block of bytes that a program
// keeps in its settings. Reading refuses anything that is not exactly a block
// of this layout, so a truncated or foreign block changes nothing.

#include <QByteArray>
#include <QList>

struct TRibbonState
{
    QList<int> QuickAccessShown;
    bool QuickAccessBelow = false;
    bool Minimized = false;

    QByteArray Save() const;
    // False (and this state unchanged) unless the block is sound.
    bool Load(const QByteArray &block);
};
