// Dispids of the headers, and a collection built on them called by name and
// by number the way script and compiled clients call it.
#include "typelibs/Veltrix6/TypeLib.h"

#include "common/automation/ComObjEx.h"
#include "common/automation/Enum_Impl.h"
#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "typelibs/tests/SlotOf.h"

#include <QSet>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Gathers the dispids of one interface so that a single loop can look for duplicates.
struct InterfaceDispids
{
    // Appears in failure messages and also selects the extra checks for IVTApplication, so that
    // entry's spelling must match the comparison in the test.
    const char *name;
    // The list only refers to its elements; they live as long as kInterfaces, which is initialized
    // with braces at namespace scope.
    std::initializer_list<DISPID> dispids;
};

// Ids are listed through their constants, so the table follows the headers. A member added to a
// header is covered once it is entered here.
const InterfaceDispids kInterfaces[] = {
    {"IVTApplication",
     {DISPID_IVTApplication_Name, DISPID_IVTApplication_IsActive, DISPID_IVTApplication_FullName,
      DISPID_IVTApplication_Path, DISPID_IVTApplication_Application, DISPID_IVTApplication_Windows,
      DISPID_IVTApplication_Documents, DISPID_IVTApplication_MainWindow, DISPID_IVTApplication_Version,
      DISPID_IVTApplication_RegistryRoot, DISPID_IVTApplication_ActiveDocument, DISPID_IVTApplication_ActiveWindow,
      DISPID_IVTApplication_Connections, DISPID_IVTApplication_MessageFilters, DISPID_IVTApplication_SymbolsManager,
      DISPID_IVTApplication_TextEditor, DISPID_IVTApplication_Quit, DISPID_IVTApplication_CurrentDirectory,
      DISPID_IVTApplication_Signals, DISPID_IVTApplication_PrintToOutputWindow, DISPID_IVTApplication_Wait,
      DISPID_IVTApplication_Handle, DISPID_IVTApplication_ExecuteCommand, DISPID_IVTApplication_SetAddInInfo,
      DISPID_IVTApplication_AddCommand, DISPID_IVTApplication_AddCommandBarButton,
      DISPID_IVTApplication_AddKeybinding, DISPID_IVTApplication_GetPrivateObject, DISPID_IVTApplication_AddIns,
      DISPID_IVTApplication_CurrentTime, DISPID_IVTApplication_ApplicationDataDirectory,
      DISPID_IVTApplication_GetCommandShortcut, DISPID_IVTApplication_ActiveProject,
      DISPID_IVTApplication_NewProject, DISPID_IVTApplication_TimeFormat, DISPID_IVTApplication_TimeToString,
      DISPID_IVTApplication_VBSMacroFiles, DISPID_IVTApplication_ReceiveMessages,
      DISPID_IVTApplication_TransmitMessages}},
    {"IVTWindows",
     {DISPID_IVTWindows_Item, DISPID_IVTWindows_Application, DISPID_IVTWindows_Parent, DISPID_IVTWindows_Count,
      DISPID_IVTWindows_Arrange, DISPID_IVTWindows_Add, DISPID_IVTWindows_NewEnum}},
    {"IVTWindow",
     {DISPID_IVTWindow_Caption, DISPID_IVTWindow_Application, DISPID_IVTWindow_Collection,
      DISPID_IVTWindow_IsVisible, DISPID_IVTWindow_IsActive, DISPID_IVTWindow_Height, DISPID_IVTWindow_Width,
      DISPID_IVTWindow_Left, DISPID_IVTWindow_Top, DISPID_IVTWindow_WindowState, DISPID_IVTWindow_Close,
      DISPID_IVTWindow_Type, DISPID_IVTWindow_SetType, DISPID_IVTWindow_Next, DISPID_IVTWindow_Previous,
      DISPID_IVTWindow_Document, DISPID_IVTWindow_Object, DISPID_IVTWindow_ObjectKind, DISPID_IVTWindow_HWnd,
      DISPID_IVTWindow_Kind, DISPID_IVTWindow_WindowStyle}},
    {"IVTDocuments",
     {DISPID_IVTDocuments_Item, DISPID_IVTDocuments_Application, DISPID_IVTDocuments_Parent,
      DISPID_IVTDocuments_Count, DISPID_IVTDocuments_Add, DISPID_IVTDocuments_Open,
      DISPID_IVTDocuments_AddDocumentType, DISPID_IVTDocuments_CloseAll, DISPID_IVTDocuments_SaveAll,
      DISPID_IVTDocuments_NewEnum, DISPID_IVTDocuments_TranslateFileName}},
    // A text document answers to its own members and those of IVTDocument.
    {"IVTTextDocument",
     {DISPID_IVTDocument_Name, DISPID_IVTDocument_FullName, DISPID_IVTDocument_Application,
      DISPID_IVTDocument_Collection, DISPID_IVTDocument_Path, DISPID_IVTDocument_IsActive, DISPID_IVTDocument_Type,
      DISPID_IVTDocument_ActiveWindow, DISPID_IVTDocument_IsSaved, DISPID_IVTDocument_IsReadOnly,
      DISPID_IVTDocument_Close, DISPID_IVTDocument_NewWindow, DISPID_IVTDocument_Save, DISPID_IVTDocument_PrintOut,
      DISPID_IVTDocument_Kind, DISPID_IVTDocument_Object, DISPID_IVTTextDocument_TabSize,
      DISPID_IVTTextDocument_Language, DISPID_IVTTextDocument_Selection}},
    {"IVTTextSelection",
     {DISPID_IVTTextSelection_Text, DISPID_IVTTextSelection_Application, DISPID_IVTTextSelection_Parent,
      DISPID_IVTTextSelection_CurrentColumn, DISPID_IVTTextSelection_CurrentLine, DISPID_IVTTextSelection_Cancel,
      DISPID_IVTTextSelection_Cut, DISPID_IVTTextSelection_Copy, DISPID_IVTTextSelection_Paste,
      DISPID_IVTTextSelection_Delete, DISPID_IVTTextSelection_SelectAll, DISPID_IVTTextSelection_Backspace,
      DISPID_IVTTextSelection_MoveTo, DISPID_IVTTextSelection_CharLeft, DISPID_IVTTextSelection_CharRight,
      DISPID_IVTTextSelection_LineUp, DISPID_IVTTextSelection_LineDown, DISPID_IVTTextSelection_PageUp,
      DISPID_IVTTextSelection_PageDown, DISPID_IVTTextSelection_GoToLine, DISPID_IVTTextSelection_FindText,
      DISPID_IVTTextSelection_EndOfLine, DISPID_IVTTextSelection_StartOfLine, DISPID_IVTTextSelection_CurrentWord}},
    {"IVTOutputWindowPane",
     {DISPID_IVTOutputWindowPane_Name, DISPID_IVTOutputWindowPane_Application, DISPID_IVTOutputWindowPane_Collection,
      DISPID_IVTOutputWindowPane_OutputString, DISPID_IVTOutputWindowPane_Activate, DISPID_IVTOutputWindowPane_Clear,
      DISPID_IVTOutputWindowPane_DefineKeyword}},
    {"IVTAddIn",
     {DISPID_IVTAddIn_Name, DISPID_IVTAddIn_Application, DISPID_IVTAddIn_Collection, DISPID_IVTAddIn_FullName,
      DISPID_IVTAddIn_ProgID, DISPID_IVTAddIn_Guid, DISPID_IVTAddIn_IsConnected, DISPID_IVTAddIn_Description,
      DISPID_IVTAddIn_Version, DISPID_IVTAddIn_ExtensibilityObject}},
    {"IVTProperty",
     {DISPID_IVTProperty_Name, DISPID_IVTProperty_Application, DISPID_IVTProperty_Collection, DISPID_IVTProperty_Type,
      DISPID_IVTProperty_DisplayName, DISPID_IVTProperty_Category, DISPID_IVTProperty_Help,
      DISPID_IVTProperty_IsReadOnly, DISPID_IVTProperty_AsBoolean, DISPID_IVTProperty_AsInteger,
      DISPID_IVTProperty_AsString, DISPID_IVTProperty_AsFont, DISPID_IVTProperty_Value, DISPID_IVTProperty_Min,
      DISPID_IVTProperty_Max, DISPID_IVTProperty_Enum, DISPID_IVTProperty_EnumCount, DISPID_IVTProperty_Parent,
      DISPID_IVTProperty_Object, DISPID_IVTProperty_ProjectItem, DISPID_IVTProperty_ProjectItemCount,
      DISPID_IVTProperty_HasEditButton, DISPID_IVTProperty_EditButtonCaption, DISPID_IVTProperty_OnEditButtonClick,
      DISPID_IVTProperty_AsInt64, DISPID_IVTProperty_EditButtonHint}},
    {"IVTFont",
     {DISPID_IVTFont_Name, DISPID_IVTFont_Color, DISPID_IVTFont_Size, DISPID_IVTFont_Bold, DISPID_IVTFont_Italic,
      DISPID_IVTFont_Underline, DISPID_IVTFont_Strikeout, DISPID_IVTFont_BeginUpdate, DISPID_IVTFont_EndUpdate}},
};

// A small VBS macro file list on the library's interfaces, publishing the
// library's dispids as every implementer of a collection does.
class TMacroFile final : public TAutoIntfObjectEx<IVTVBSMacroFile>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTVBSMacroFile")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:FullName", "3")
    Q_CLASSINFO("DispId:DisplayName", "4")
    Q_CLASSINFO("DispId:Description", "5")
    Q_CLASSINFO("DispId:IsEnabled", "6")
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString DisplayName READ DisplayName)
    Q_PROPERTY(QString Description READ Description)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE setIsEnabled)

public:
    // The file belongs to the collection that creates it and is handed that collection as its way
    // back.
    TMacroFile(IVTVBSMacroFiles *collection, QString fullName)
        : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTVBSMacroFile), m_collection(collection),
          m_fullName(std::move(fullName))
    {
    }
    Q_INVOKABLE ComPtr<IVTApplication> Application() override { return nullptr; }
    // Wraps the stored pointer anew at each call, so a caller gets the very collection that holds
    // this file.
    Q_INVOKABLE ComPtr<IVTVBSMacroFiles> Collection() override { return ComPtr<IVTVBSMacroFiles>(m_collection); }
    QString FullName() override { return m_fullName; }
    // The part after the last slash: "/macros/stop.vtm" gives "stop.vtm". A name without a slash
    // is returned whole.
    QString DisplayName() override { return m_fullName.section('/', -1); }
    QString Description() override { return {}; }
    bool IsEnabled() override { return m_enabled; }
    // Reached from IDispatch through the WRITE accessor of the IsEnabled property, and directly by
    // a caller holding the interface.
    void setIsEnabled(bool value) override { m_enabled = value; }

private:
    // Not owned. It stays usable because the collection's destructor body deletes the files while
    // the collection's own members still exist.
    IVTVBSMacroFiles *m_collection;
    QString m_fullName;
    // Starts out false, so that the test can see the late-bound write of True take effect.
    bool m_enabled = false;
};

// Items are held by raw pointer and freed by the destructor. The ids given as text in the class
// information must equal the library's constants, which the collection test compares name by name.
class TMacroFiles final : public TAutoIntfObjectEx<IVTVBSMacroFiles>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTVBSMacroFiles")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(int Count READ Count)

public:
    explicit TMacroFiles(const QStringList &names) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTVBSMacroFiles)
    {
        // Keeps the order of the names, which fixes both the positions used by Item and the order
        // of enumeration. An empty list gives an empty collection for which Item refuses every
        // index.
        for (const QString &name : names)
            m_files.append(new TMacroFile(this, name));
    }
    // Deletes the files whatever references to them are still held, so callers have to let go of a
    // file before the collection ends.
    ~TMacroFiles() override { qDeleteAll(m_files); }

    // Finds a file by position alone, counted from 1. Unlike the enum collection in the symbol
    // tests, it has no lookup by name.
    Q_INVOKABLE ComPtr<IVTVBSMacroFile> Item(const Variant &index) override
    {
        const int32_t n = index.dereferenced().toInt();
        // The bounds are tested before the subtraction below, so that at() gets a valid position:
        // with two files, 1 becomes 0 and 2 becomes 1. The message names the range, and the test
        // looks for that text.
        if (n < 1 || n > m_files.size())
            throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Macro file %1 is outside 1 to %2").arg(n).arg(m_files.size()));
        return ComPtr<IVTVBSMacroFile>(m_files.at(n - 1));
    }
    Q_INVOKABLE ComPtr<IVTApplication> Application() override { return nullptr; }
    Q_INVOKABLE ComPtr<IDispatch> Parent() override { return nullptr; }
    int32_t Count() override { return static_cast<int32_t>(m_files.size()); }
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override
    {
        // The enumerator is given the collection's interface along with the list. The cast picks
        // IVTVBSMacroFiles explicitly, since the object also has a QObject side.
        return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTVBSMacroFiles *>(this), m_files).get());
    }

private:
    QList<TMacroFile *> m_files;
};

} // namespace

// Two rules are checked: no dispid occurs twice within an interface, and the numbers
// IVTApplication leaves out stay unassigned.
TEST(Application, DispidsKeepTheLibrarysGaps)
{
    // If one of these were given to a member, or the ids were renumbered without gaps, the ids
    // after them would no longer be what compiled clients call.
    const QSet<DISPID> unused{18, 29, 31};
    for (const InterfaceDispids &i : kInterfaces) {
        // A fresh set for each interface. Ids need to be unique within one interface only;
        // different interfaces may use the same number for different members.
        QSet<DISPID> seen;
        for (DISPID id : i.dispids) {
            // Must stand before the insert, which would otherwise make each id look like a
            // duplicate of itself.
            EXPECT_FALSE(seen.contains(id)) << i.name << " has two members with dispid " << id;
            seen.insert(id);
        }
        // The gaps belong to this interface alone; the same numbers may well be in use elsewhere.
        if (QLatin1String(i.name) == QLatin1String("IVTApplication")) {
            EXPECT_FALSE(seen.intersects(unused)) << "clients compiled against the library call 19, 30 and 32 by number";
            // Complements the check of the gaps: closing them up by renumbering would also lose
            // the high id 41.
            EXPECT_TRUE(seen.contains(41));
        }
    }
}

// Compiled clients call by slot. A dispid gap takes no slot; _NewEnum of
// the document list keeps its slot before the later TranslateFileName; a text
// document's own members follow the whole document interface.
TEST(Application, SlotsFollowTheLibrarysOrder)
{
    // Most rows compare neighbours, so a failure points at the place where the order broke. The
    // two fixed numbers anchor IVTApplication at both ends: Name at 7, right after IDispatch, and
    // TransmitMessages at 7 + 41 = 48. A property with a write accessor takes two slots, which is
    // why slots and dispids do not run in step.
    const struct
    {
        const char *member;
        int slot;
        int expected;
    } cases[] = {
        {"IVTApplication.Name", slotOf(&IVTApplication::Name), 7},
        {"IVTApplication.Signals", slotOf(&IVTApplication::Signals), slotOf(&IVTApplication::setCurrentDirectory) + 1},
        {"IVTApplication.AddIns", slotOf(&IVTApplication::AddIns), slotOf(&IVTApplication::GetPrivateObject) + 1},
        {"IVTApplication.TransmitMessages", slotOf(&IVTApplication::TransmitMessages), 7 + 41},
        {"IVTDocuments.NewEnum", slotOf(&IVTDocuments::NewEnum), slotOf(&IVTDocuments::SaveAll) + 1},
        {"IVTDocuments.TranslateFileName", slotOf(&IVTDocuments::TranslateFileName),
         slotOf(&IVTDocuments::NewEnum) + 1},
        {"IVTTextDocument.TabSize", slotOf(&IVTTextDocument::TabSize), slotOf(&IVTDocument::Object) + 1},
        {"IVTOutputWindowPane.DefineKeyword", slotOf(&IVTOutputWindowPane::DefineKeyword),
         slotOf(&IVTOutputWindowPane::Clear) + 1},
        {"IVTFont.BeginUpdate", slotOf(&IVTFont::BeginUpdate), slotOf(&IVTFont::setStrikeout) + 1},
    };
    // The member's name goes into the message, because the two numbers alone would not tell which
    // row failed.
    for (const auto &c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.member;
}

// Follows one collection through the ways a client can use it: ids by name, calls by number, a
// property write, a refused index and a full enumeration.
TEST(VBSMacroFiles, CollectionIsCallableByNameAndByTheLibrarysDispids)
{
    // Declared first and therefore destroyed last, after the references to its files taken below.
    TMacroFiles files({"/macros/start.vtm", "/macros/stop.vtm"});
    IDispatch *disp = files.dispatch();
    struct Case
    {
        const char *name;
        DISPID dispid;
    };
    // "_NewEnum" carries the underscore that scripts use, although the method and its class
    // information say NewEnum.
    const Case cases[] = {{"Item", DISPID_IVTVBSMacroFiles_Item},
                          {"Application", DISPID_IVTVBSMacroFiles_Application},
                          {"Parent", DISPID_IVTVBSMacroFiles_Parent},
                          {"Count", DISPID_IVTVBSMacroFiles_Count},
                          {"_NewEnum", DISPID_IVTVBSMacroFiles_NewEnum}};
    for (const Case &c : cases)
        EXPECT_EQ(dispatchId(disp, QString::fromLatin1(c.name)), c.dispid) << c.name;

    EXPECT_EQ(dispatchInvoke(disp, DISPID_IVTVBSMacroFiles_Count, DISPATCH_PROPERTYGET, {}).toInt(), 2);
    // files(2).IsEnabled = True, by number as a compiled client does it.
    const Variant second = dispatchInvoke(disp, DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(int32_t(2))});
    // Holds the reference for the rest of the test; the plain pointer file below depends on it.
    const ComPtr<IDispatch> fileRef = second.toDispatch();
    // Stops the test on null, because file is used without further checks from here on.
    ASSERT_TRUE(fileRef);
    IDispatch *file = fileRef.get();
    EXPECT_EQ(dispatchId(file, "IsEnabled"), DISPID_IVTVBSMacroFile_IsEnabled);
    // Written by name through IDispatch and read back in the next line through the C++ interface.
    // That shows that both routes reach the same object and that Item does not hand out a fresh
    // copy.
    dispatchPut(file, "IsEnabled", Variant(true));
    EXPECT_TRUE(files.Item(Variant(int32_t(2)))->IsEnabled());
    EXPECT_EQ(dispatchInvoke(file, DISPID_IVTVBSMacroFile_DisplayName, DISPATCH_PROPERTYGET, {}).toString(), "stop.vtm");
    // The same object: COM identity is the IUnknown.
    EXPECT_EQ(queryInterface<IUnknown>(dispatchGet(file, "Collection").toDispatch().get()).get(),
              queryInterface<IUnknown>(disp).get());

    // A try block instead of EXPECT_THROW, because the text of the exception is checked as well.
    try {
        dispatchCall(disp, "Item", {Variant(int32_t(3))});
        // Reached only if the call returns, which would mean that index 3 was accepted.
        ADD_FAILURE() << "an index past the end is refused";
    } catch (const EOleException &e) {
        // Item forms "Macro file 3 is outside 1 to 2". Finding the range here shows that the
        // message survives the way through IDispatch.
        EXPECT_TRUE(e.message().contains("outside 1 to 2")) << e.message().toStdString();
    }

    // For Each file In files
    ComPtr<IEnumVARIANT> items = queryInterface<IEnumVARIANT>(dispatchGet(disp, "_NewEnum").toUnknown().get());
    // Without an enumerator the loop below would call through a null pointer, so the test ends
    // here.
    ASSERT_TRUE(items);
    QStringList names;
    Variant item;
    uint32_t fetched = 0;
    // Asks for one item at a time. After the two files the third call has nothing to deliver and
    // returns something other than S_OK, which ends the loop.
    while (items->Next(1, &item, &fetched) == S_OK)
        names << dispatchGet(item.toDispatch().get(), "FullName").toString();
    // Compares order as well as content, so a skipped, repeated or swapped file fails.
    EXPECT_EQ(names, QStringList({"/macros/start.vtm", "/macros/stop.vtm"}));
}

#include "Veltrix6DispatchTest.moc"
