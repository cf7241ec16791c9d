/*
 * Turns the data of one tree node into a read-only property set. Build picks the object type,
 * creates a TLibraryNodeObject for the values and a TProperties set around it, then lets one of
 * the fill functions handle the file, symbol, multiplexer or variable. Each fill function stores
 * values in the object's m_ fields and adds rows by name through TSetBuilder; the two steps are
 * separate, so a field can be filled without being shown. Symbol items are found by their indices
 * in the shared symbol file, and Build checks these before use.
 */
#include "packages/toolwindows/LibraryNodeProperties.h"

#include "common/VTUtils.h"

#include "packages/toolwindows/LibraryBrowser.h"
#include "packages/toolwindows/LibraryPropertyTexts.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QFileInfo>

using namespace LibraryPropertyTexts;
using namespace mivosym;

namespace {

QString text(const TResStringRec &r)
{
    return ZentGetResourceString(r);
}

// The codes are 1, 2 and 3, matching sends and receives below; another value gives an empty text
// instead of an error.
QString directionText(int direction)
{
    switch (direction) {
    case 1: return text(ToolWindowsTreeNodeData_DirectionSend);
    case 2: return text(ToolWindowsTreeNodeData_DirectionReceive);
    case 3: return text(ToolWindowsTreeNodeData_DirectionBiDir);
    default: return {};
    }
}

QString typeText(SymbolType type)
{
    switch (type) {
    case SymbolType::Standard: return text(Symbols_TypeStandard);
    case SymbolType::Extended: return text(Symbols_TypeExtended);
    case SymbolType::J1939: return text(Symbols_TypeJ1939PG);
    case SymbolType::FDStandard: return text(Symbols_TypeFDStandard);
    case SymbolType::FDExtended: return text(Symbols_TypeFDExtended);
    }
    // Reached only by a value outside the listed enumerators, such as a number cast to the type.
    return {};
}

QString displayModeText(int mode)
{
    switch (mode) {
    case 0: return text(ToolWindowsTreeNodeData_DisplayOff);
    case 1: return text(ToolWindowsTreeNodeData_DisplayValue);
    case 2: return text(ToolWindowsTreeNodeData_DisplayAll);
    default: return {};
    }
}

QString outputFormatText(int format)
{
    switch (format) {
    case 0: return text(ToolWindowsTreeNodeData_OutputDecimal);
    case 1: return text(ToolWindowsTreeNodeData_OutputHexadecimal);
    case 2: return text(ToolWindowsTreeNodeData_OutputBinary);
    default: return {};
    }
}

QString dataTypeText(DataType type)
{
    // Indexed by the numeric value of DataType, so the order must follow that enumeration: 4 gives
    // "Signed", 6 gives "Float". A new type needs an entry here and a higher bound below, or it
    // shows as empty.
    static const char *const kNames[] = {"", "Bit", "Char", "String", "Signed", "Unsigned", "Float", "Enum", "Double", "Raw"};
    const int i = int(type);
    return i >= 1 && i <= 9 ? QString::fromLatin1(kNames[i]) : QString();
}

QString defaultValueText(const DefaultValue &v)
{
    switch (v.kind) {
    // Fifteen significant digits hide binary rounding noise: 0.1 is shown as "0.1", and 1e20 as
    // "1e+20".
    case DefaultValue::Number: return QString::number(v.number, 'g', 15);
    case DefaultValue::Text: return v.text;
    default: return {};
    }
}

// The parameter group of a J1939 identifier: PDU1 groups drop the
// destination byte.
int parameterGroup(uint32_t id)
{
    // Shifting by 8 removes the source address and the mask keeps 18 bits. For 0x18EA21FF this
    // leaves 0xEA21; its upper byte 0xEA is 234, below 240, so the low byte is cleared and the
    // result is 0xEA00. For 0x18FEF100 it leaves 0xFEF1; 0xFE is 254, so all of it is kept.
    const uint32_t pgn = (id >> 8) & 0x3FFFF;
    return int(((pgn >> 8) & 0xFF) < 240 ? pgn & 0x3FF00 : pgn);
}

// The length comes from the first multiplexer that has a selector field; later ones are not
// consulted. Without such a field the result is 0, which fillSymbol uses to recognize a symbol
// without multiplexing.
int selectorBits(const Symbol &s)
{
    for (const Multiplexer &m : s.multiplexers)
        if (m.hasField())
            return m.muxLength;
    return 0;
}

// Direction 3 satisfies both tests, so a symbol that goes both ways gets the rows for sending and
// those for receiving.
bool sends(int direction) { return direction == 1 || direction == 3; }
bool receives(int direction) { return direction == 2 || direction == 3; }

// Adds read-only properties in order.
class TSetBuilder
{
public:
    explicit TSetBuilder(TProperties &set) : m_set(set) {}
    // No value is passed, only the property's name. Every name used in this code equals a field of
    // TLibraryNodeObject without its m_ prefix, as "CanId" and m_CanId, so rename both together.
    // Rows come out in the order of the calls.
    void add(const char *name, const TResStringRec &display, const TResStringRec &help, VtPropertyType type,
             int helpContext = 0, const TResStringRec &category = Property_CategoryMisc)
    {
        TProperty *p = m_set.Add(nullptr, text(category), QString::fromLatin1(name), text(display), text(help), type);
        // Zero stands for no help context, and the property then keeps its own default.
        if (helpContext)
            p->setHelpContext(helpContext);
        p->setWritable(false);
    }

private:
    // A borrowed reference, so the set must outlive the builder; in Build both are locals and the
    // set is declared first.
    TProperties &m_set;
};

void fillFile(TLibraryNodeObject &o, TSetBuilder &b, const SymbolFile &f)
{
    o.m_Count = int(f.symbols.size());
    // The high byte is the major and the low byte the minor version, both printed in decimal:
    // 0x0502 becomes "5.2".
    o.m_FormatVersion = QStringLiteral("%1.%2").arg((f.format >> 8) & 0xFF).arg(f.format & 0xFF);
    o.m_Title = f.title;
    o.m_DecimalPlaces = f.floatDecimalPlaces;
    o.m_UniqueVariables = f.uniqueVariables;
    o.m_BRS = f.defaultBRS;
    b.add("Count", Property_Count_Display, Property_Count_Help, vtPropertyTypeInteger);
    b.add("FormatVersion", Property_FormatVersion_Display, Property_FormatVersion_Help, vtPropertyTypeString, 30001);
    b.add("DecimalPlaces", Property_DecimalPlaces_Display, Property_DecimalPlaces_Symbols_Help, vtPropertyTypeInteger);
    b.add("UniqueVariables", Property_UniqueVariables_Display, Property_UniqueVariables_Help, vtPropertyTypeBool);
    // The field is filled for every format, but the row appears only from kFormat60 on, so older
    // files do not show a setting under this name.
    if (f.format >= kFormat60)
        b.add("BRS", Property_BRS_Display, Property_BRS_Help, vtPropertyTypeBool);
}

void fillSymbol(TLibraryNodeObject &o, TSetBuilder &b, const Symbol &s)
{
    const bool extended = s.extended();
    o.m_CanId = TreeNodeText::CanIdText(s.id, s.idHigh);
    o.m_CanIdHex = TreeNodeText::CanIdHexText(s.id, s.idHigh, extended);
    o.m_Direction = directionText(s.direction);
    o.m_Type = typeText(s.type);
    // A plain symbol is one whose single multiplexer entry has no selector field. Only then do
    // cycle time, length and the like belong to the symbol as a whole. With real multiplexers
    // these values can differ between entries, so they are shown on the multiplexer nodes. The
    // size test also makes front() valid.
    const bool noMux = selectorBits(s) == 0 && s.multiplexers.size() == 1;
    if (noMux) {
        const Multiplexer &m = s.multiplexers.front();
        o.m_CycleTime = m.period;
        o.m_DataLength = m.dlc;
        o.m_DisplayMode = displayModeText(m.displayMode);
        o.m_IsPaused = m.paused;
        o.m_IsTraced = m.traced;
        o.m_Timeout = m.timeout;
    }
    o.m_PGN = s.type == SymbolType::J1939 ? parameterGroup(s.id) : 0;
    // Padded to at least four digits; toUpper also covers the suffix, so group 0xFEF1 reads
    // "FEF1H" and group 0x100 reads "0100H".
    o.m_PGNHex = s.type == SymbolType::J1939 ? QStringLiteral("%1h").arg(o.m_PGN, 4, 16, QLatin1Char('0')).toUpper() : QString();
    o.m_IsBRS = s.brs;
    b.add("CanId", Property_CanID_Display, Property_CanID_Symbol_Help, vtPropertyTypeString);
    b.add("CanIdHex", Property_CanIDHex_Display, Property_CanID_Symbol_Help, vtPropertyTypeString);
    b.add("Direction", Property_Direction_Display, Property_Direction_Symbol_Help, vtPropertyTypeString);
    b.add("Type", Property_Type_Display, Property_Type_Symbol_Help, vtPropertyTypeString, 30002);
    // Must use the same condition as the assignments above, or rows would show fields that were
    // never filled.
    if (noMux) {
        b.add("DisplayMode", Property_DisplayMode_Display, Property_DisplayMode_Symbol_Help, vtPropertyTypeString, 30004);
        b.add("DataLength", Property_DataLength_Display, Property_DataLength_Help, vtPropertyTypeInteger);
        // Cycle time and pause concern sending, the timeout concerns receiving, so each row
        // depends on the direction.
        if (sends(s.direction)) {
            b.add("CycleTime", Property_CycleTime_Display, Property_CycleTime_Symbol_Help, vtPropertyTypeInteger, 30007);
            b.add("IsPaused", Property_IsPaused_Display, Property_IsPaused_Symbol_Help, vtPropertyTypeBool, 30007);
        }
        b.add("IsTraced", Property_IsTraced_Display, Property_IsTraced_Help, vtPropertyTypeBool, 30004);
        if (receives(s.direction))
            b.add("Timeout", Property_Timeout_Display, Property_Timeout_Symbol_Help, vtPropertyTypeInteger, 30008);
    }
    if (s.type == SymbolType::J1939) {
        b.add("PGN", Property_J1939PGN_Display, Property_J1939PGN_Help, vtPropertyTypeInteger, 0, Property_CategoryJ1939);
        b.add("PGNHex", Property_J1939PGNHex_Display, Property_J1939PGN_Help, vtPropertyTypeString, 0, Property_CategoryJ1939);
    }
    // The bit rate switch applies to CAN FD frames only, so classic types have no such row
    // although m_IsBRS is set.
    if (s.isFD())
        b.add("IsBRS", Property_IsBRS_Display, Property_IsBRS_Symbol_Help, vtPropertyTypeBool);
}

// The symbol is passed along because the direction is kept there and not in the multiplexer; it
// decides on the rows for cycle time, pause and timeout.
void fillMultiplexer(TLibraryNodeObject &o, TSetBuilder &b, const Symbol &s, const Multiplexer &m)
{
    o.m_BitCount = m.muxLength;
    o.m_BitStart = m.muxStart;
    o.m_ByteOrder = m.muxMotorola ? QStringLiteral("Motorola") : QStringLiteral("Intel");
    o.m_IsMotorola = m.muxMotorola;
    // Cast to match the Int64 type that the "Value" row declares.
    o.m_Value = qint64(m.muxValue);
    o.m_CycleTime = m.period;
    o.m_DataLength = m.dlc;
    o.m_DisplayMode = displayModeText(m.displayMode);
    o.m_IsPaused = m.paused;
    o.m_IsTraced = m.traced;
    o.m_Timeout = m.timeout;
    const TResStringRec &def = Property_CategoryDefinition;
    b.add("ByteOrder", Property_ByteOrder_Display, Property_ByteOrder_Multiplexer_Help, vtPropertyTypeString, 0, def);
    b.add("BitCount", Property_BitCount_Display, Property_BitCount_Multiplexer_Help, vtPropertyTypeInteger, 0, def);
    b.add("BitStart", Property_BitStart_Display, Property_BitStart_Multiplexer_Help, vtPropertyTypeInteger, 0, def);
    b.add("Value", Property_Value_Display, Property_Value_Multiplexer_Help, vtPropertyTypeInt64, 0, def);
    if (sends(s.direction)) {
        b.add("CycleTime", Property_CycleTime_Display, Property_CycleTime_Symbol_Help, vtPropertyTypeInteger, 30007);
        b.add("IsPaused", Property_IsPaused_Display, Property_IsPaused_Symbol_Help, vtPropertyTypeBool, 30007);
    }
    b.add("DataLength", Property_DataLength_Display, Property_DataLength_Help, vtPropertyTypeInteger);
    b.add("DisplayMode", Property_DisplayMode_Display, Property_DisplayMode_Multiplexer_Help, vtPropertyTypeString);
    b.add("IsTraced", Property_IsTraced_Display, Property_IsTraced_Help, vtPropertyTypeBool);
    if (receives(s.direction))
        b.add("Timeout", Property_Timeout_Display, Property_Timeout_Multiplexer_Help, vtPropertyTypeInteger, 30008);
}

void fillVariable(TLibraryNodeObject &o, TSetBuilder &b, const Variable &v)
{
    o.m_BitCount = v.length;
    o.m_BitStart = v.startBit;
    o.m_ByteOrder = v.motorola ? QStringLiteral("Motorola") : QStringLiteral("Intel");
    // Filled for the object only: the rows show the byte order as text and have no separate entry
    // for this flag.
    o.m_IsMotorola = v.motorola;
    o.m_DataType = dataTypeText(v.type);
    o.m_DefaultValue = defaultValueText(v.defaultValue);
    o.m_DisplayMode = displayModeText(v.displayMode);
    o.m_EnumName = v.enumName;
    o.m_Factor = v.factor;
    o.m_Offset = v.offset;
    o.m_FloatDecimalPlaces = v.decimalPlaces;
    o.m_IsStandard = v.standard;
    o.m_IsTraced = v.traced;
    o.m_Max = v.max;
    o.m_Min = v.min;
    o.m_OutputFormat = outputFormatText(v.outputFormat);
    o.m_Unit = v.unit;
    // References to the shared category records; rows that name neither of them fall under the
    // default category of TSetBuilder::add.
    const TResStringRec &data = Property_CategoryData, &def = Property_CategoryDefinition;
    b.add("DataType", Property_DataType_Display, Property_DataType_Variable_Help, vtPropertyTypeString, 30003, data);
    b.add("DefaultValue", Property_DefaultValue_Display, Property_DefaultValue_Variable_Help, vtPropertyTypeString, 30005, data);
    b.add("Factor", Property_Factor_Display, Property_Factor_Variable_Help, vtPropertyTypeFloat, 30005, data);
    b.add("Offset", Property_Offset_Display, Property_Offset_Variable_Help, vtPropertyTypeFloat, 30005, data);
    b.add("ByteOrder", Property_ByteOrder_Display, Property_ByteOrder_Variable_Help, vtPropertyTypeString, 30004, def);
    b.add("BitCount", Property_BitCount_Display, Property_BitCount_Variable_Help, vtPropertyTypeInteger, 0, def);
    b.add("BitStart", Property_BitStart_Display, Property_BitStart_Variable_Help, vtPropertyTypeInteger, 0, def);
    b.add("DisplayMode", Property_DisplayMode_Display, Property_DisplayMode_Variable_Help, vtPropertyTypeString, 30004);
    b.add("EnumName", Property_EnumName_Display, Property_EnumName_Help, vtPropertyTypeString, 30005);
    b.add("FloatDecimalPlaces", Property_DecimalPlaces_Display, Property_DecimalPlaces_Variable_Help, vtPropertyTypeInteger);
    b.add("IsStandard", Property_IsStandard_Display, Property_IsStandard_Help, vtPropertyTypeBool, 30004);
    b.add("IsTraced", Property_IsTraced_Display, Property_IsTraced_Help, vtPropertyTypeBool, 30004);
    b.add("Max", Property_Max_Display, Property_Max_Help, vtPropertyTypeFloat, 30005, data);
    b.add("Min", Property_Min_Display, Property_Min_Help, vtPropertyTypeFloat, 30005, data);
    b.add("OutputFormat", Property_OutputFormat_Display, Property_OutputFormat_Help, vtPropertyTypeString, 30004);
    b.add("Unit", Property_Unit_Display, Property_Unit_Variable_Help, vtPropertyTypeString, 30005);
}

// The order of the tests matters. Roots and folders can carry a full path too, so they are sorted
// out first. After that a path means a file, whatever its kind, and only nodes without one are
// judged as macro, symbol, multiplexer or variable.
const TResStringRec *objectTypeOf(const TLibBrwsTreeNodeData &d)
{
    if (d.type == ntRootNode || d.type == ntFolder)
        return &Property_FolderType;
    if (!d.fullPath.isEmpty())
        return &Property_FileType;
    switch (d.type) {
    case ntVBSMacro: return &Property_VBSMacroType;
    case ntSymbol: return &Property_SymbolType;
    case ntMultiplexer: return &Property_MultiplexerType;
    case ntVariable: return &Property_VariableType;
    // A node without a path and of no known item kind has no properties; Build then returns an
    // empty pointer.
    default: return nullptr;
    }
}

} // namespace

namespace LibraryNodeProperties {

// The result may be null, so callers must test it. The records returned by objectTypeOf are
// compared by address below, which makes them serve as type tags as well as display texts.
ComPtr<TProperties> Build(const TLibBrwsTreeNodeData &d, IDispatch *app)
{
    const TResStringRec *type = objectTypeOf(d);
    const SymbolFile *file = d.symbols.get();
    const bool item = d.type == ntSymbol || d.type == ntMultiplexer || d.type == ntVariable;
    // Rejects items whose symbol file is absent or whose symbol index is out of range, including
    // the default of -1. This happens before anything is allocated, and the indexing further down
    // relies on it.
    if (!type || (item && (!file || d.symbol < 0 || d.symbol >= int(file->symbols.size()))))
        return {};
    auto *object = new TLibraryNodeObject;
    object->m_Name = d.name;
    object->m_FileName = d.fullPath;
    object->m_Comment = d.comment;
    ComPtr<TProperties> set(new TProperties(object, app, &VTPropertiesTypeLib(), nullptr, d.name, text(*type)));
    // The object was created with plain new and is not deleted here; this call makes the set its
    // owner. The raw pointer stays usable below because set is held until the return.
    set->setOwnsParent(true);
    set->IgnoreNameProp();
    TSetBuilder b(*set);
    if (type == &Property_FolderType) {
        b.add("Name", Property_Name_Display, Property_Name_Folder_Help, vtPropertyTypeString);
        b.add("FileName", Property_FullName_Display, Property_FullName_Folder_Help, vtPropertyTypeString);
        return set;
    }
    if (type == &Property_FileType) {
        const QFileInfo info(d.fullPath);
        // For a file that has vanished since the listing, date and size stay at their defaults,
        // while their rows are still added.
        if (info.exists()) {
            object->m_FileDate = info.lastModified();
            object->m_FileSize = TVTUtils::GetFileSizeText(d.fullPath);
        }
        b.add("Name", Property_Name_Display, Property_FileName_Help, vtPropertyTypeString);
        b.add("FileName", Property_FullName_Display, Property_FullName_File_Help, vtPropertyTypeString);
        b.add("FileDate", Property_FileDate_Display, Property_FileDate_Help, vtPropertyTypeDateTime);
        b.add("FileSize", Property_FileSize_Display, Property_FileSize_Help, vtPropertyTypeString);
        // For a symbol file the comment is displayed under the heading of a title, and only when
        // there is one.
        if (d.type == ntSymbolsFile && !d.comment.isEmpty())
            b.add("Comment", Property_Title_Display, Property_Title_Symbols_Help, vtPropertyTypeString);
        // A symbol file that has not been loaded yet has no content to count, so it shows just the
        // general file rows.
        if (d.type == ntSymbolsFile && file)
            fillFile(*object, b, *file);
        return set;
    }
    b.add("Name", Property_Name_Display, d.type == ntVBSMacro ? Property_FileName_Help : Property_Name_Help,
          vtPropertyTypeString);
    b.add("Comment", Property_Comment_Display, Property_Comment_Help, vtPropertyTypeString);
    // Macros stop here. Everything below needs the symbol file, which was checked for items only.
    if (!item)
        return set;
    const Symbol &s = file->symbols[size_t(d.symbol)];
    // An index out of range gives null instead of reaching outside the vector. Such a multiplexer
    // or variable node keeps only its name and comment rows, since the branches below test m.
    const Multiplexer *m = d.mux >= 0 && d.mux < int(s.multiplexers.size()) ? &s.multiplexers[size_t(d.mux)] : nullptr;
    if (d.type == ntSymbol)
        fillSymbol(*object, b, s);
    else if (d.type == ntMultiplexer && m)
        fillMultiplexer(*object, b, s, *m);
    else if (d.type == ntVariable && m && d.variable >= 0 && d.variable < int(m->variables.size()))
        fillVariable(*object, b, m->variables[size_t(d.variable)]);
    return set;
}

} // namespace LibraryNodeProperties
