/*
 * Registers the start page's texts with the caller's string list: commands, labels, the caption
 * and the two link topics. The links are included because they, too, differ by language, although
 * they are not display texts.
 */
#include "symedit/ui/texts/FormStartupTexts.h"

namespace symedit {

void AddFormStartupTexts(TzentResourceStrings &strings)
{
    for (const TResStringRec *r :
         {&FormStartup_Cmd_File_Open, &FormStartup_Cmd_File_ImportCANdb, &FormStartup_Cmd_File_ImportARXML,
          &FormStartup_Label_FileNewFormat, &FormStartup_Label_FileOpenLast, &FormStartup_Label_Extern,
          &FormStartup_Label_LearnMore, &FormStartup_Label_InternetResources, &FormStartup_Label_UserInterface,
          &FormStartup_Label_HowTo, &FormStartup_Label_Homepage, &FormStartup_Label_Tutorials, &FormStartup_Link_Homepage,
          &FormStartup_Link_Tutorials, &FormStartup_Caption, &FormStartup_FormatItem})
        strings.Add(*r);
}

} // namespace symedit
