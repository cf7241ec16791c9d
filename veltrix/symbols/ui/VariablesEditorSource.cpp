#include "veltrix/symbols/ui/VariablesEditorSource.h"

#include "veltrix/symbols/EditMsgSymbolsSource.h"
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/ui/VariablesDialog.h"

#include "busaccess/MsgBuff.h"
#include "common/DataBuff.h"
#include "veltrix/connections/VariablesEditor.h"

#include <cstring>

namespace VariablesEditorSource {

TMultiplexer *MultiplexerOf(TConnection *connection, const TMsgBuff &msg)
{
    TSymbol *symbol = nullptr;
    TMultiplexer *mux = nullptr;
    if (!connection || !TEditMsgSymbolsSource::Instance().FindForMessage(connection, msg, symbol, mux) || !mux)
        return nullptr;
    return mux->Variables().Count() > 0 ? mux : nullptr;
}

namespace {

bool open(TConnection *connection, TMsgBuff &msg, bool readOnly, QWidget *parent)
{
    TMultiplexer *mux = MultiplexerOf(connection, msg);
    if (!mux)
        return false;
    const std::unique_ptr<TDataBuff> data = TDataBuff::Create(msg.DataLength());
    std::memcpy(data->GetDataPointer(), msg.GetDataPointer(), msg.DataLength());
    TVariablesDialog dialog(*mux, *data, readOnly, parent);
    if (dialog.exec() != QDialog::Accepted || readOnly)
        return false;
    msg.SetData(&dialog.Data());
    return true;
}

} // namespace

void Install()
{
    VariablesEditor::Set(open, [](TConnection *c, const TMsgBuff &msg) { return MultiplexerOf(c, msg) != nullptr; });
}

void Uninstall() { VariablesEditor::Set(nullptr, nullptr); }

} // namespace VariablesEditorSource
