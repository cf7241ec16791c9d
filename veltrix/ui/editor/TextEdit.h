// TTextEdit: one change of an editor's text, `removed` characters at
// `position` replaced by `inserted`. A batch of them (TPlusMemo::ApplyEdits)
// gives every position in the text as it stood before the batch, so that
// the caller works them out in one pass over the old text.
#pragma once

#include <QString>

struct TTextEdit {
    int position = 0;
    int removed = 0;
    QString inserted;
};
