/*
 * Builds the property rows of the application's settings and guards them with range checks.
 * ApplicationProperties makes a TApplicationSettings object as the rows' owner, wraps it in a
 * TProperties set and adds one row for each entry of kRows. Writes to the owner pass its range
 * check, where there is one, and then go to the application's setter; reads go straight to the
 * getter. Limits are held twice, in kRows for the row and in the owner's setters for the refusal,
 * and both have to be changed together.
 */
#include "veltrix/app/AppProperties.h"

#include "common/ZentResourceStrings.h"
#include "common/automation/Properties.h"
#include "platform/com/OleException.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTypeLib.h"

// The records are turned into text by ZentGetResourceString when a set is built, so a set shows
// the texts as they were at that moment.
ZENT_RESOURCESTRING(Property_CategoryGeneral, "General");
ZENT_RESOURCESTRING(Property_CategoryDocuments, "Documents");
ZENT_RESOURCESTRING(Property_CategoryAdvanced, "Advanced");
ZENT_RESOURCESTRING(Property_FloatFormat_Display, "Float format");
ZENT_RESOURCESTRING(Property_FloatFormat_Help, "How floating-point values are shown: fixed, scientific or the shortest form.");
ZENT_RESOURCESTRING(Property_DecimalPlaces_Display, "Decimal places");
// The range in this text is written out by hand. It has to follow the limits in SetDecimalPlaces
// and kRows, and the same goes for the refresh interval's help below.
ZENT_RESOURCESTRING(Property_DecimalPlaces_Help, "Digits after the decimal point of floating-point values (0 to 15).");
ZENT_RESOURCESTRING(Property_DecimalSeparator_Display, "Decimal separator");
ZENT_RESOURCESTRING(Property_DecimalSeparator_Help, "The decimal separator of every formatted number: the system's, a point or a comma.");
ZENT_RESOURCESTRING(Property_DefaultMuxChar_Display, "Multiplexer character");
ZENT_RESOURCESTRING(Property_DefaultMuxChar_Help, "The character that marks a multiplexer in symbol texts.");
ZENT_RESOURCESTRING(Property_LibraryDirectory_Display, "Library folder");
ZENT_RESOURCESTRING(Property_LibraryDirectory_Help, "The root folder of the user library.");
ZENT_RESOURCESTRING(Property_StartAction_Display, "At start-up");
ZENT_RESOURCESTRING(Property_StartAction_Help, "What the program shows when it starts.");
ZENT_RESOURCESTRING(Property_DetectFileChange_Display, "Detect file changes");
ZENT_RESOURCESTRING(Property_DetectFileChange_Help, "Open files are tested for changes made outside the program.");
ZENT_RESOURCESTRING(Property_FileReload_Display, "Reload changed files");
ZENT_RESOURCESTRING(Property_FileReload_Help, "A file changed outside the program is reloaded without asking when it has no changes of its own.");
ZENT_RESOURCESTRING(Property_AutoApply_Display, "Apply reloaded files");
ZENT_RESOURCESTRING(Property_AutoApply_Help, "A document reloaded from disk applies its content at once when it can.");
ZENT_RESOURCESTRING(Property_AutoSaveOnApply_Display, "Save on apply");
ZENT_RESOURCESTRING(Property_AutoSaveOnApply_Help, "Applying a document also saves it.");
ZENT_RESOURCESTRING(Property_GridUpdateInterval_Display, "List refresh interval");
ZENT_RESOURCESTRING(Property_GridUpdateInterval_Help, "Milliseconds between two refreshes of the message lists (10 to 1000).");
// Setting DecimalPlaces to 20 gives "Application.DecimalPlaces: 20 is outside the range 0 to 15."
ZENT_RESOURCESTRING(Property_OutOfRangeFmt, "Application.%s: %d is outside the range %d to %d.");

namespace {

// Adds each string record above to the program's resource strings. A new record has to be entered
// here as well as defined, or it is not registered.
void addAppPropertiesStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r :
         {&Property_CategoryGeneral, &Property_CategoryDocuments, &Property_CategoryAdvanced,
          &Property_FloatFormat_Display, &Property_FloatFormat_Help, &Property_DecimalPlaces_Display,
          &Property_DecimalPlaces_Help, &Property_DecimalSeparator_Display, &Property_DecimalSeparator_Help,
          &Property_DefaultMuxChar_Display, &Property_DefaultMuxChar_Help, &Property_LibraryDirectory_Display,
          &Property_LibraryDirectory_Help, &Property_StartAction_Display, &Property_StartAction_Help,
          &Property_DetectFileChange_Display, &Property_DetectFileChange_Help, &Property_FileReload_Display,
          &Property_FileReload_Help, &Property_AutoApply_Display, &Property_AutoApply_Help,
          &Property_AutoSaveOnApply_Display, &Property_AutoSaveOnApply_Help, &Property_GridUpdateInterval_Display,
          &Property_GridUpdateInterval_Help, &Property_OutOfRangeFmt})
        s.Add(*r);
}
// Its constructor takes the function during static initialization. It stands below the records,
// which are therefore initialized before it.
const TzentResourceStringsRegistration appPropertiesRegistration(addAppPropertiesStrings);

// Both ends belong to the range: for 0 to 15, the values 0 and 15 pass while -1 and 16 throw
// E_INVALIDARG. Callers check before they touch the application, so a refused value changes
// nothing.
void checkRange(const char *name, int value, int lo, int hi)
{
    if (value < lo || value > hi)
        throw EOleSysError(E_INVALIDARG, ZentFormat(Property_OutOfRangeFmt, {QString::fromLatin1(name), value, lo, hi}));
}

} // namespace

// The rows' owner: the application's published settings with the range of
// each row checked before the application's setter runs. The set owns it.
class TApplicationSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int FloatFormat READ FloatFormat WRITE SetFloatFormat)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(int DecSep READ DecSep WRITE SetDecSep)
    Q_PROPERTY(QString DefaultMuxChar READ DefaultMuxChar WRITE SetDefaultMuxChar)
    Q_PROPERTY(QString LibraryDirectory READ LibraryDirectory WRITE SetLibraryDirectory)
    Q_PROPERTY(int StartAction READ StartAction WRITE SetStartAction)
    Q_PROPERTY(bool DetectFileChange READ DetectFileChange WRITE SetDetectFileChange)
    Q_PROPERTY(bool FileReload READ FileReload WRITE SetFileReload)
    Q_PROPERTY(bool AutoApply READ AutoApply WRITE SetAutoApply)
    Q_PROPERTY(bool AutoSaveOnApply READ AutoSaveOnApply WRITE SetAutoSaveOnApply)
    Q_PROPERTY(int GridUpdateInterval READ GridUpdateInterval WRITE SetGridUpdateInterval)

public:
    // Only a guarded pointer is kept; the owner does not keep the application alive.
    explicit TApplicationSettings(TApplication *app) : m_app(app) {}

    int FloatFormat() const { return app().FloatFormat(); }
    // The enumeration's first and last members serve as limits, so a member added after the last
    // one is refused until this call names it. The check runs before app(), hence a bad value is
    // reported as such even when the application has ended.
    void SetFloatFormat(int v) { checkRange("FloatFormat", v, vtFloatFormatFixed, vtFloatFormatShortest); app().SetFloatFormat(v); }
    int DecimalPlaces() const { return app().DecimalPlaces(); }
    // The same 0 to 15 stands in kRows and in the reading of the registry value.
    void SetDecimalPlaces(int v) { checkRange("DecimalPlaces", v, 0, 15); app().SetDecimalPlaces(v); }
    int DecSep() const { return app().DecSep(); }
    void SetDecSep(int v) { checkRange("DecSep", v, vtDecimalSeparatorAuto, vtDecimalSeparatorComma); app().SetDecSep(v); }
    QString DefaultMuxChar() const { return app().DefaultMuxChar(); }
    // Strings and booleans have no range in this class: the value goes to the application as it
    // is.
    void SetDefaultMuxChar(const QString &v) { app().SetDefaultMuxChar(v); }
    QString LibraryDirectory() const { return app().LibraryDirectory(); }
    void SetLibraryDirectory(const QString &v) { app().SetLibraryDirectory(v); }
    int StartAction() const { return app().StartAction(); }
    void SetStartAction(int v)
    {
        // The name is given by hand and appears in the error text, so it should stay equal to the
        // property's name.
        checkRange("StartAction", v, vtStartActionShowStartPage, vtStartActionShowNewProject);
        app().SetStartAction(v);
    }
    bool DetectFileChange() const { return app().DetectFileChange(); }
    void SetDetectFileChange(bool v) { app().SetDetectFileChange(v); }
    bool FileReload() const { return app().FileReload(); }
    void SetFileReload(bool v) { app().SetFileReload(v); }
    bool AutoApply() const { return app().AutoApply(); }
    void SetAutoApply(bool v) { app().SetAutoApply(v); }
    bool AutoSaveOnApply() const { return app().AutoSaveOnApply(); }
    void SetAutoSaveOnApply(bool v) { app().SetAutoSaveOnApply(v); }
    int GridUpdateInterval() const { return app().GridUpdateInterval(); }
    // The limits 10 to 1000 match the row in kRows and the range accepted when the registry value
    // is read.
    void SetGridUpdateInterval(int v) { checkRange("GridUpdateInterval", v, 10, 1000); app().SetGridUpdateInterval(v); }

private:
    // The one way from the getters and setters to the application. A caller that still holds the
    // set after the application has gone gets an E_UNEXPECTED error in place of an access through
    // a dead pointer.
    TApplication &app() const
    {
        if (!m_app)
            throw EOleSysError(E_UNEXPECTED, QStringLiteral("The application has ended"));
        return *m_app;
    }
    // QPointer turns null by itself when the application object is destroyed, which is what app()
    // tests for.
    QPointer<TApplication> m_app;
};

namespace {

// One row of the list as plain data. The texts are pointers to the resource records, not the texts
// themselves, so the table can be built before any language is chosen.
struct TRow {
    // Equal to the name of a Q_PROPERTY of TApplicationSettings.
    const char *name;
    const TResStringRec *category;
    VtPropertyType type;
    const TResStringRec *display;
    const TResStringRec *help;
    const char *enumName = nullptr;   // the enumeration of an Enum row
    // The defaults have max below min, which marks a row without a range.
    int min = 0, max = -1;            // the range of an Integer row
};

// The rows are added to the set in this order. A new setting needs an entry here and a property of
// the same name in TApplicationSettings.
const TRow kRows[] = {
    {"FloatFormat", &Property_CategoryGeneral, vtPropertyTypeEnum, &Property_FloatFormat_Display,
     &Property_FloatFormat_Help, "VtFloatFormat"},
    {"DecimalPlaces", &Property_CategoryGeneral, vtPropertyTypeInteger, &Property_DecimalPlaces_Display,
     &Property_DecimalPlaces_Help, nullptr, 0, 15},
    {"DecSep", &Property_CategoryGeneral, vtPropertyTypeEnum, &Property_DecimalSeparator_Display,
     &Property_DecimalSeparator_Help, "VtDecimalSeparator"},
    {"DefaultMuxChar", &Property_CategoryGeneral, vtPropertyTypeString, &Property_DefaultMuxChar_Display,
     &Property_DefaultMuxChar_Help},
    {"LibraryDirectory", &Property_CategoryGeneral, vtPropertyTypeString, &Property_LibraryDirectory_Display,
     &Property_LibraryDirectory_Help},
    {"StartAction", &Property_CategoryGeneral, vtPropertyTypeEnum, &Property_StartAction_Display,
     &Property_StartAction_Help, "VtStartAction"},
    {"DetectFileChange", &Property_CategoryDocuments, vtPropertyTypeBool, &Property_DetectFileChange_Display,
     &Property_DetectFileChange_Help},
    {"FileReload", &Property_CategoryDocuments, vtPropertyTypeBool, &Property_FileReload_Display,
     &Property_FileReload_Help},
    {"AutoApply", &Property_CategoryDocuments, vtPropertyTypeBool, &Property_AutoApply_Display,
     &Property_AutoApply_Help},
    {"AutoSaveOnApply", &Property_CategoryDocuments, vtPropertyTypeBool, &Property_AutoSaveOnApply_Display,
     &Property_AutoSaveOnApply_Help},
    {"GridUpdateInterval", &Property_CategoryAdvanced, vtPropertyTypeInteger, &Property_GridUpdateInterval_Display,
     &Property_GridUpdateInterval_Help, nullptr, 10, 1000},
};

// Looks the enumeration up by name in the application's type library and returns its GUID as text.
// Both a null name, as in rows that are no enumeration, and a name the library does not hold give
// an empty string.
QString enumGuidText(const char *enumName)
{
    if (!enumName)
        return QString();
    for (const TypeLibEnum &e : ApplicationTypeLib().enums())
        if (e.name == QLatin1String(enumName))
            return e.guid.toString();
    return QString();
}

} // namespace

// app must not be null, because its name is read here at once; only later calls through the rows
// cope with an application that has ended.
ComPtr<IVTProperties> ApplicationProperties(TApplication *app, IDispatch *application)
{
    auto *owner = new TApplicationSettings(app);
    auto *set = new TProperties(owner, application, &VTPropertiesTypeLib(), &ApplicationTypeLib(),
                                QStringLiteral("Application"), app->Name());
    // Passes the owner made above to the set, which is why nothing here deletes it.
    set->setOwnsParent(true);
    // Held by the ComPtr before the rows are added, so the reference is released if adding a row
    // throws.
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    for (const TRow &row : kRows) {
        TProperty *p = set->Add(nullptr, ZentGetResourceString(*row.category), QString::fromLatin1(row.name),
                                ZentGetResourceString(*row.display), ZentGetResourceString(*row.help), row.type,
                                enumGuidText(row.enumName));
        // True only for rows that state a range: 15 >= 0 for DecimalPlaces sets both limits, while
        // the defaults 0 and -1 set none.
        if (row.max >= row.min) {
            p->setMin(Variant(int32_t(row.min)));
            p->setMax(Variant(int32_t(row.max)));
        }
    }
    return result;
}

#include "AppProperties.moc"
