// The vtdde command line:
//   vtdde [--service NAME] [--pid N] [--timeout MS] TOPIC execute TEXT
//   vtdde ... TOPIC request ITEM
//   vtdde ... TOPIC poke ITEM VALUE
//   vtdde ... TOPIC advise ITEM [--count N]     (prints "ITEM=VALUE" per change)
// Exit codes: 0 done, 1 the server refused or failed, 2 a wrong command line.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace VtDde {

int Run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace VtDde
