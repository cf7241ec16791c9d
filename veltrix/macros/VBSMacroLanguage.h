// TVBSMacro: the editor language "VBS Macro" of .vtm documents: its words
// for highlighting, the syntax check (which runs none of the text) and the
// apply step, which puts a saved macro file into use.
#pragma once

#include "veltrix/app/Language.h"

class TVBSMacro : public TLanguage
{
public:
    static constexpr const char *kName = "VBS Macro";
    static constexpr int kSyntaxErrorType = 300;

    explicit TVBSMacro(TTextDocument *doc);
    static void Register();

    bool GetKeyword(int index, QString *keyword) const override;
    void GetConstants(QStringList *constants) const override;
    bool GetOperator(int index, QString *op) const override;
    bool GetStartStopKey(int index, TStartStopKey *key) const override;
    bool Parse(TParseErrorInfo *errInfo) override;
    bool SyntaxCheck(TParseErrorInfo *errInfo) override { return Parse(errInfo); }
    bool Apply() override;

    // The check itself: line is 1-based, index the text offset of the
    // error and length the length of the token found there.
    static bool CheckText(const QString &text, TParseErrorInfo *errInfo);

    static int KeywordCount();
    static int ConstantCount();
};
