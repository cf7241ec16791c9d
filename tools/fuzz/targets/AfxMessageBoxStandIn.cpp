// Stand-in for the message box in the fuzzer, which is built without the
// widget library: nobody answers, as in a program without a desktop.
#include "common/AfxMessageBox.h"

int AfxMessageBox(const QString &, const QString &, TMsgDlgType, TMsgDlgButtons) { return mrNone; }
int AfxMessageBox(const QString &, TMsgDlgType, TMsgDlgButtons, const QString &) { return mrNone; }
