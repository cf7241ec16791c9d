// TWindowKinds: the table of window kinds. Each subsystem enters the content
// form of its windows under a kind GUID; a kind not in the table is taken as
// the class of an add-in control. Looked up case-insensitively, first match
// wins, so a kind entered twice keeps its first form.
#pragma once

#include "common/WindowKindIds.h"

#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class QWidget;
class TWindow;

// Raised by a document view's constructor when its window has no document.
struct ENoDocument : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

struct TWindowKindClass
{
    QString strKind;
    // Class name of the form ("TTraceWindow"); the window's type name is it
    // without the first letter.
    QString className;
    // Makes the content with the window as owner; may raise ENoDocument.
    std::function<QWidget *(TWindow *owner)> create;
    // Identity of the single window of the kind (remembered bounds); empty
    // for kinds whose windows are remembered by their document.
    QString ident;
    bool multipleInstances = false;
};

class TWindowKinds
{
public:
    // Enters a kind; an entry of the same kind replaces the old one.
    static void Register(const TWindowKindClass &kindClass);
    static void Unregister(const QString &kind);
    static const TWindowKindClass *FindWindowKindClass(const QString &kind);

private:
    static std::vector<TWindowKindClass> &table();
};
