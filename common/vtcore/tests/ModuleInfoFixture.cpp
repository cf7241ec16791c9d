// A module that carries its information section and nothing else.
#include "common/vtcore/ModuleInfo.h"

VELTRIX_MODULE_INFO("DisplayName=Info Fixture\nDisplayName[1031]=Info-Vorlage\nDescription[0]=Neutral\n"
                    "Description[1033]=English description\nFileVersion=6.1.2.3\nbroken line\nKey[x]=bad\n");
