#pragma once
// IExportPathPages: what an export dialog's rules say about its target file and its pages,
// the part both export dialogs keep in step in the same way: a path whose extension belongs
// to another page leads there, and a chosen page gives the path its extension.

#include <QString>

class IExportPathPages
{
public:
    virtual ~IExportPathPages() = default;
    virtual int ActivePage() const = 0;
    // The user chose a page: the path takes its extension.
    virtual void SetActivePage(int page) = 0;
    // The user typed or chose a path: its extension may lead to another page.
    virtual void PathEdited(const QString &path) = 0;
    virtual const QString &Path() const = 0;
};
