/*
 * Builds the property sets that the host's properties window shows for a project, a file, a
 * virtual folder or a macro. Each function gets an empty set from newSet, bound to its automation
 * object, and has fill add the table's rows and return the counted reference. Rows name published
 * properties as plain strings, so renaming a property on the automation object means changing its
 * row here too. Captions, help and categories are text keys, resolved through ProjectTexts while
 * the set is built.
 */
#include "projectsystem/automation/ProjectProperties.h"

#include "projectsystem/ProjectTexts.h"
#include "projectsystem/automation/KindAutomation.h"
#include "projectsystem/automation/ProjectAutomation.h"
#include "typelibs/Veltrix6/Application.h"

namespace {

// A row that leaves out the fourth value keeps vtPropertyTypeUnknown; FileDate states its type
// instead.
struct TPropertyRow
{
    const char *name;
    const char *display;
    const char *help;
    VtPropertyType type = vtPropertyTypeUnknown; // detected from the published property
};

// Returns a bare pointer with no reference taken here, so the caller must pass it on to fill,
// which takes the first one. A host without a type library falls back to VTPropertiesTypeLib().
TProperties *newSet(QObject &object, const TPropertiesHost &host, const char *objectType)
{
    // The object name stays bound to the object's published Name.
    return new TProperties(&object, host.application, host.typeLib ? host.typeLib : &VTPropertiesTypeLib(),
                           &VT6ProjectSystemTypeLib(), QString(), ProjectTexts::text(objectType));
}

ComPtr<IVTProperties> fill(TProperties *set, const char *category, std::initializer_list<TPropertyRow> rows)
{
    ComPtr<IVTProperties> ref(set); // frees the set should a row fail
    for (const TPropertyRow &row : rows)
        set->Add(nullptr, ProjectTexts::text(category), QString::fromLatin1(row.name), ProjectTexts::text(row.display),
                 ProjectTexts::text(row.help), row.type);
    return ref;
}

} // namespace

ComPtr<IVTProperties> ProjectProperties::project(TProjectAutomation &project, const TPropertiesHost &host)
{
    TProperties *set = newSet(project, host, "Properties_ProjectType");
    set->setShowPropertiesDialogHint(ProjectTexts::text("Project_ProjectSettings"));
    ComPtr<IDispatch> application(host.application);
    // The handler holds its own counted copy of the application, because it can run after the
    // caller's TPropertiesHost is gone. With a null application it sets res to false and does
    // nothing more.
    set->OnShowPropertiesDialog = [application](TProperties *, bool &res) {
        // The host's settings dialog edits the project itself; the set has
        // nothing to refresh afterwards.
        res = false;
        IVTApplication *app = nullptr;
        if (application
            && SUCCEEDED(application->QueryInterface(IID_IVTApplication, reinterpret_cast<void **>(&app)))) {
            // QueryInterface already added a reference; attach takes it over without adding
            // another, so it is released when hold goes out of scope.
            ComPtr<IVTApplication> hold = ComPtr<IVTApplication>::attach(app);
            hold->ExecuteCommand(QStringLiteral("ProjectSettings"), Variant::missing());
        }
    };
    return fill(set, "Properties_CategoryMisc",
                {{"Description", "Properties_Description_Display", "Properties_Description_Help"},
                 {"FullName", "Properties_FullName_Display", "Properties_ProjectFullName_Help"},
                 {"Name", "Properties_Name_Display", "Properties_ProjectName_Help"},
                 {"PostLoadCommand", "Properties_PostLoadCommand_Display", "Properties_PostLoadCommand_Help"}});
}

ComPtr<IVTProperties> ProjectProperties::file(TVTFileAutomation &file, const TPropertiesHost &host)
{
    return fill(newSet(file, host, "Properties_FileType"), "Properties_CategoryMisc",
                {{"Name", "Properties_Name_Display", "Properties_FileName_Help"},
                 {"FileDate", "Properties_FileDate_Display", "Properties_FileDate_Help", vtPropertyTypeDateTime},
                 {"FileSize", "Properties_FileSize_Display", "Properties_FileSize_Help"},
                 {"FullName", "Properties_FullName_Display", "Properties_FileFullName_Help"},
                 {"RelativePath", "Properties_RelativePath_Display", "Properties_RelativePath_Help"}});
}

ComPtr<IVTProperties> ProjectProperties::folder(TVTFolderAutomation &folder, const TPropertiesHost &host)
{
    return fill(newSet(folder, host, "Properties_FolderType"), "Properties_CategoryGeneral",
                {{"Name", "Properties_Name_Display", "Properties_FolderName_Help"},
                 {"Filter", "Properties_Filter_Display", "Properties_Filter_Help"}});
}

ComPtr<IVTProperties> ProjectProperties::macro(TVTMacroAutomation &macro, const TPropertiesHost &host)
{
    // Read once so that the object type and the help text of Name agree; the other two rows are
    // common to both macro kinds.
    const bool vbs = macro.IsVBSMacro();
    return fill(newSet(macro, host, vbs ? "Properties_VBSMacroType" : "Properties_StandardMacroType"),
                "Properties_CategoryMisc",
                {{"Name", "Properties_Name_Display",
                  vbs ? "Properties_VBSMacroName_Help" : "Properties_StandardMacroName_Help"},
                 {"FullName", "Properties_FullName_Display", "Properties_FileFullName_Help"},
                 {"RelativePath", "Properties_RelativePath_Display", "Properties_RelativePath_Help"}});
}
