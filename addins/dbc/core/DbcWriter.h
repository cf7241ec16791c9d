#pragma once
// Writes the selected messages of the model as DBC text in one fixed,
// minimal dialect: no node list, "Vector__XXX" for every transmitter and
// receiver, and only the attributes the model carries.

#include "addins/dbc/core/DbcReader.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace dbc {

// The whole file; false in `complete` when UserTerminate stopped it (the
// bytes then hold the part written so far). Sets Bus.Type and Protocol of
// the model from what the messages need.
QByteArray WriteDBC(TSymObject &model, TReadProgress &progress, bool &complete);

// The writer's "%g": up to 15 significant digits as the common Format gives them.
void AppendGeneralFloat(std::string &out, double value);

} // namespace dbc
