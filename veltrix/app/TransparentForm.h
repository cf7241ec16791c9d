// TTransparentForm: the translucent rectangle that shows where a dragged
// window would dock. It stays above all windows, has no task-bar entry,
// takes no focus and lets mouse input through to the windows below, so the
// drag goes on underneath it. One instance serves every drag of the
// program's run: made on the first drag, hidden (never freed) when a drag
// ends, freed with the program.
#pragma once

#include <QWidget>

class TTransparentForm : public QWidget
{
    Q_OBJECT

public:
    // Opacity of the rectangle (of 255).
    static constexpr int AlphaBlendValue = 150;

    // The shared instance; made on the first call.
    static TTransparentForm *Shared();
    // The shared instance when it exists.
    static TTransparentForm *Existing();
    // Frees the shared instance (at program end).
    static void FreeShared();

private:
    TTransparentForm();
};
