/*
 * Turns a macro file's command records into COM objects once, when the list is built, and answers
 * lookups from those copies. Positions from outside count from 1 while the vector counts from 0;
 * Item converts between the two.
 */
#include "veltrix/macros/VBSMacroFileCommands.h"

#include "platform/com/OleException.h"

QString TVBSMacroFileCommand::Description()
{
    // The hint is "|" and the Sub's description.
    const qsizetype bar = m_command.hint.indexOf(u'|');
    return bar >= 0 ? m_command.hint.mid(bar + 1) : m_command.hint;
}

TVBSMacroFileCommands::TVBSMacroFileCommands(const QList<TVBSMacroCommand> &commands)
{
    for (const TVBSMacroCommand &c : commands)
        m_items.push_back(makeComObject<TVBSMacroFileCommand>(c));
}

ComPtr<ICommand> TVBSMacroFileCommands::Item(const Variant &index)
{
    // i stays -1 for a variant of another type and for an unknown name, and index 0 becomes -1
    // too, so the one range check below rejects them all.
    int i = -1;
    if (index.valueType() == VT_I2 || index.valueType() == VT_I4) {
        i = index.toInt() - 1;
    } else if (index.valueType() == VT_BSTR) {
        const QString name = index.toString();
        for (size_t k = 0; k < m_items.size() && i < 0; ++k)
            if (m_items[k]->Name().compare(name, Qt::CaseInsensitive) == 0)
                i = int(k);
    }
    if (i < 0 || i >= Count())
        throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("There is no macro %1.").arg(index.toString()));
    return ComPtr<ICommand>(m_items[size_t(i)].get());
}

QStringList TVBSMacroFileCommands::Categories()
{
    QStringList categories;
    for (const auto &c : m_items)
        if (!c->Category().isEmpty() && !categories.contains(c->Category()))
            categories << c->Category();
    return categories;
}
