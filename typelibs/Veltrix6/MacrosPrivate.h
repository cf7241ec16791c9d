#pragma once
// The private sides of the VBS macro files and their list, beside the type
// library: the macro dialogs reach them by QueryInterface on the automation
// objects and call them by slot only.

#include "typelibs/Veltrix6/Macros.h"

struct ICommands;

// The private side of one VBS macro file, for the macro dialogs and the
// library browser (reached by QueryInterface on an IVTVBSMacroFile).
struct IVBSMacroFile : IUnknown
{
    // A new list of the file's macro commands (its parameterless Subs).
    virtual ComPtr<ICommands> GetCommands() = 0;
    // Appends a new Sub to the file, saves and loads it again.
    virtual void AddNewMacro(const QString &name, const QString &description) = 0;
    // Opens the file in the text editor at that Sub; the document's
    // automation object, or none when the file cannot be opened.
    virtual ComPtr<IDispatch> OpenMacroForEditing(const QString &subName) = 0;
    virtual void SaveEnabledState() = 0;
    virtual void RemoveEnabledState() = 0;
    virtual bool IsProjectMacroFile() = 0;
    // Starts this file's parameterless Sub of that name on a worker; false
    // when the file has no such Sub, is disabled or runs already.
    virtual bool RunMacro(const QString &subName) = 0;
};
VELTRIX_DECLARE_INTERFACE(IVBSMacroFile, IUnknown, "{1618A365-6834-4B70-8B07-271558CC98DE}")

// The private side of the VBS macro file list (reached by QueryInterface
// on the application's VBSMacroFiles).
struct IVBSMacroFiles : IUnknown
{
    // A new, disabled file at the end; no registry value is written.
    virtual ComPtr<IVTVBSMacroFile> AddMacro(const QString &fullName) = 0;
    // Removes and frees that file; nothing when the list does not hold it.
    virtual void RemoveMacro(IVTVBSMacroFile *file) = 0;
    // The first enabled file with a parameterless Sub of that name; none when not found.
    virtual ComPtr<IVTVBSMacroFile> FindMacroProc(const QString &subName) = 0;
    // A new macro file in the macro folder; none when refused, declined or
    // when writing failed (the reason was shown).
    virtual ComPtr<IVTVBSMacroFile> NewMacroFile(const QString &name, const QString &description) = 0;
    // Files changed on disk are loaded again as the reload mode says (the
    // main window asks this when it is activated).
    virtual void CheckFileDates() = 0;
};
VELTRIX_DECLARE_INTERFACE(IVBSMacroFiles, IUnknown, "{1BE1BD08-649E-4165-8F76-513CD9B9452B}")
