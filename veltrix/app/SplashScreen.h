// The splash screen of a user's start: the program's name and version and one
// line of progress. A message replaces the shown one unless that has a more
// important (smaller) priority number, so that "Loading project" is not
// overwritten by the lesser steps that run while the project loads.
#pragma once

#include <QSplashScreen>

class TSplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    TSplashScreen();
    // Shows text unless a message with a smaller priority number is shown.
    void ShowMessage(const QString &text, int priority);
    QString CurrentText() const { return m_text; }
    // Takes the shown message away, so that lesser steps may show theirs.
    void ClearMessage();

private:
    QString m_text;
    int m_priority = 0;   // 0: nothing shown
};
