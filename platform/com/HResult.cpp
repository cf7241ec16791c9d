#include "platform/com/HResult.h"

QString hresultText(HRESULT hr)
{
    switch (hr) {
    case S_OK: return QStringLiteral("The operation completed successfully.");
    case S_FALSE: return QStringLiteral("The operation completed with a false result.");
    case E_NOTIMPL: return QStringLiteral("Not implemented.");
    case E_NOINTERFACE: return QStringLiteral("No such interface supported.");
    case E_POINTER: return QStringLiteral("Invalid pointer.");
    case E_ABORT: return QStringLiteral("Operation aborted.");
    case E_FAIL: return QStringLiteral("Unspecified error.");
    case E_UNEXPECTED: return QStringLiteral("Catastrophic failure.");
    case E_ACCESSDENIED: return QStringLiteral("Access is denied.");
    case E_OUTOFMEMORY: return QStringLiteral("Out of memory.");
    case E_INVALIDARG: return QStringLiteral("The parameter is incorrect.");
    case E_SILENT_ABORT: return QStringLiteral("Operation aborted.");
    case DISP_E_UNKNOWNINTERFACE: return QStringLiteral("Unknown interface.");
    case DISP_E_MEMBERNOTFOUND: return QStringLiteral("Member not found.");
    case DISP_E_PARAMNOTFOUND: return QStringLiteral("Parameter not found.");
    case DISP_E_TYPEMISMATCH: return QStringLiteral("Type mismatch.");
    case DISP_E_UNKNOWNNAME: return QStringLiteral("Unknown name.");
    case DISP_E_NONAMEDARGS: return QStringLiteral("No named arguments.");
    case DISP_E_BADVARTYPE: return QStringLiteral("Bad variable type.");
    case DISP_E_EXCEPTION: return QStringLiteral("Exception occurred.");
    case DISP_E_OVERFLOW: return QStringLiteral("Out of present range.");
    case DISP_E_BADINDEX: return QStringLiteral("Invalid index.");
    case DISP_E_ARRAYISLOCKED: return QStringLiteral("Memory is locked.");
    case DISP_E_BADPARAMCOUNT: return QStringLiteral("Invalid number of parameters.");
    case DISP_E_PARAMNOTOPTIONAL: return QStringLiteral("Parameter not optional.");
    case DISP_E_NOTACOLLECTION: return QStringLiteral("Does not support a collection.");
    case DISP_E_DIVBYZERO: return QStringLiteral("Division by zero.");
    case TYPE_E_ELEMENTNOTFOUND: return QStringLiteral("Element not found.");
    case TYPE_E_LIBNOTREGISTERED: return QStringLiteral("Library not registered.");
    case CLASS_E_NOAGGREGATION: return QStringLiteral("Class does not support aggregation.");
    case CLASS_E_CLASSNOTAVAILABLE: return QStringLiteral("Class not available.");
    case REGDB_E_CLASSNOTREG: return QStringLiteral("Class not registered.");
    case CO_E_CLASSSTRING: return QStringLiteral("Invalid class string.");
    case CO_E_DLLNOTFOUND: return QStringLiteral("The server module could not be found.");
    case CO_E_ERRORINDLL: return QStringLiteral("The server module has a bad image.");
    case MK_E_UNAVAILABLE: return QStringLiteral("Operation unavailable.");
    case CONNECT_E_NOCONNECTION: return QStringLiteral("No such connection.");
    case CONNECT_E_ADVISELIMIT: return QStringLiteral("Connection limit reached.");
    case CONNECT_E_CANNOTCONNECT: return QStringLiteral("The sink does not support the event interface.");
    default: break;
    }
    return QStringLiteral("Error 0x%1")
        .arg(QString::number(static_cast<uint32_t>(hr), 16).toUpper().rightJustified(8, QLatin1Char('0')));
}
