// TProjectDocTemplate: the document type of project files (".vtproj"). A
// project is no document of the list but the application's one project: when
// a project file is opened through the list, this type closes the current
// project with its documents and opens the new one (whose recent entry,
// layout and post-load command TApplication::OpenProject sees to). It keeps
// the recent-projects list (always, ten entries).
#pragma once

#include "veltrix/app/DocTemplate.h"

#include <functional>

class TProjectDocTemplate : public TDocTemplate
{
public:
    explicit TProjectDocTemplate(const QString &docString);

    // Always null: the effect is the change of project.
    TDocument *OpenDocumentFile(TDocuments *collection, const QString &fileName) override;

    // Whether Shift is held (the post-load command is then skipped); tests
    // replace it.
    using TShiftPressed = std::function<bool()>;
    static void SetShiftPressed(TShiftPressed query);
    static bool ShiftPressed();
};
