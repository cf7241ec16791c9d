/*
 * Converts Qt arguments to script values and calls a procedure of the loaded macro code, passing
 * script errors on as EScriptError. The constructor sets the time limit before the control is
 * handed any code.
 */
#include "veltrix/macros/VBSCodeModule.h"

TVBSCodeModule::TVBSCodeModule()
{
    m_control.setTimeLimit(vbs::ScriptControl::kMainThreadTimeLimitMs);
}

vbs::Value TVBSCodeModule::ToValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return vbs::Value::boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return vbs::Value::lng(v.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
        // Unsigned 32-bit values need the wider type: 4294967295 does not fit a signed 32-bit
        // integer.
        return vbs::Value::i8(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return vbs::Value::i8(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return vbs::Value::dbl(v.toDouble());
    case QMetaType::QString:
        return vbs::Value::str(v.toString());
    default:
        // Types without a case, an invalid QVariant among them, become a default-constructed
        // value.
        return vbs::Value();
    }
}

void TVBSCodeModule::Run(const QString &procedureName, const QVariantList &params)
{
    std::vector<vbs::Value> args;
    args.reserve(size_t(params.size()));
    for (const QVariant &p : params)
        args.push_back(ToValue(p));
    try {
        m_control.run(procedureName, args);
    } catch (const vbs::ScriptError &e) {
        // An error without a description gets the text that belongs to its number.
        throw EScriptError(e.description.isEmpty() ? vbs::errorText(e.number) : e.description, e.line);
    }
}
