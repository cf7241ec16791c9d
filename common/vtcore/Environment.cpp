#include "common/vtcore/Environment.h"

#include "platform/win/ShellFolders.h"

QString Environment::GetFolderPath(int index)
{
    return platform::ShellFolders::folderPathByIndex(index);
}
