// Property sets of the project and of the item kinds the project manager can
// select (files, virtual folders, macros), for the host's properties window.
// Each call builds a fresh counted set bound to the automation object's
// published properties; the host's dispatch and type library are what the
// set hands on to the properties window.
#pragma once

#include "common/automation/Properties.h"

class TProjectAutomation;
class TVTFileAutomation;
class TVTFolderAutomation;
class TVTMacroAutomation;

// Where the sets live: the host's application object and the type library
// that describes IVTProperties (the host's).
struct TPropertiesHost
{
    IDispatch *application = nullptr;
    const TypeLib *typeLib = nullptr;
};

namespace ProjectProperties {
// Description, FullName, Name, PostLoadCommand; the dialog button runs the
// host's "ProjectSettings" command.
ComPtr<IVTProperties> project(TProjectAutomation &project, const TPropertiesHost &host);
ComPtr<IVTProperties> file(TVTFileAutomation &file, const TPropertiesHost &host);
ComPtr<IVTProperties> folder(TVTFolderAutomation &folder, const TPropertiesHost &host);
ComPtr<IVTProperties> macro(TVTMacroAutomation &macro, const TPropertiesHost &host);
} // namespace ProjectProperties
