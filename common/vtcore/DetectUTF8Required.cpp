#include "common/vtcore/DetectUTF8Required.h"

#include "common/CodePage.h"

bool DetectUTF8Required(const QString &text)
{
    bool ok = true;
    CodePage::Encode(text, 1252, &ok);
    return !ok;
}
