#pragma once

// The images module: the window's pictures and the localizer that switches
// the editor's texts (its own, its model's, its views' and the common library's) between
// English and German.

#include "common/ZentLocalizer.h"

#include <QIcon>
#include <QString>

namespace symedit {

class TImagesModule
{
public:
    TImagesModule();

    // German (7) activates the localizers with locale 1031; any other
    // language deactivates them. True when the module changed.
    bool ChangeLanguage(int language);
    bool German() const { return m_localizer.Active(); }

    // One of the editor's own pictures by command or image number.
    static QIcon CommandImage(int number);

private:
    TzentLocalizer m_localizer;
    TzentLocalizer m_modelLocalizer;
    TzentLocalizer m_viewsLocalizer;
    TzentLocalizer m_documentLocalizer;
    TzentLocalizer m_dialogsLocalizer;
};

// Adds the editor window's own texts (those of its SymEdit and SymEditDocuments
// localization files); the views' and the dialogs' register apart.
void AddEditorTexts(TzentResourceStrings &strings);
// Registers the editor's text table with the repository (once per process).
void RegisterSymEditTexts();

} // namespace symedit
