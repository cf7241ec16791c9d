/*
 * Works out what the wizard can offer for a pair of format versions. PossibleSettings yields a bit
 * set for the direction, Layout spreads those bits over the check boxes with the help of MainOf,
 * and Caption and Explanation supply the texts. Nothing is stored, so each answer depends on the
 * arguments and the text resources alone.
 */
#include "symedit/ui/ConvertOptions.h"

#include "symedit/model/SymRules.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/texts/DlgConvertTexts.h"

namespace symedit::ConvertOptions {

TConvertSettings PossibleSettings(int current, int target)
{
    // Both versions are packed into one switch value, current in the upper bits and target in the
    // lower 16, so a target must fit in 16 bits. Equal versions or an unlisted pair give 0, which
    // means no options.
    switch ((current << 16) | target) {
    case (kFormat31 << 16) | kFormat50: return settingBits(csDeleteKeys);
    case (kFormat31 << 16) | kFormat60: return settingBits(csDeleteKeys, csConvertVars, csAssignSigs);
    case (kFormat50 << 16) | kFormat31: return settingBits(csDeleteVirtualVars, csConvertSymTypes, csModifyDataLen, csAlignVars);
    case (kFormat50 << 16) | kFormat60: return settingBits(csConvertVirtualVars, csConvertVars, csAssignSigs);
    case (kFormat60 << 16) | kFormat31: return settingBits(csConvertSymTypes, csConvertSigs, csModifyDataLen, csAlignVars);
    case (kFormat60 << 16) | kFormat50: return settingBits(csConvertSymTypes, csConvertSigs, csConvertUnusedSigs);
    default: return 0;
    }
}

TConvertSetting MainOf(TConvertSetting sub)
{
    switch (sub) {
    case csAssignSigs: return csConvertVars;
    case csConvertUnusedSigs: return csConvertSigs;
    case csAlignVars: return csModifyDataLen;
    default: return csNone;
    }
}

TConvertOptionLayout Layout(TConvertSettings possible)
{
    TConvertOptionLayout boxes;
    // Settings are visited in enum order, so a main option needs a lower number than its
    // sub-option. For kFormat31 to kFormat60, csDeleteKeys and csConvertVars each take a main box,
    // and csAssignSigs then joins the box of csConvertVars.
    for (int i = 1; i < kConvertSettingCount; ++i) {
        const auto s = TConvertSetting(i);
        if (!HasSetting(possible, s))
            continue;
        if (const TConvertSetting main = MainOf(s); main != csNone) {
            // If the main option has not been placed, no box matches and the sub-option is left
            // out.
            for (TConvertOptionBox &b : boxes)
                if (b.main == main)
                    b.sub = s;
            continue;
        }
        // A fourth main option would find no free box and be dropped. The directions in
        // PossibleSettings have three at most, as with kFormat60 to kFormat31.
        for (TConvertOptionBox &b : boxes)
            if (b.main == csNone) {
                b.main = s;
                break;
            }
    }
    return boxes;
}

namespace {

// Holds pointers to the resource records, so the text is looked up on each call. Both are null for
// a setting without texts.
struct TTexts
{
    const TResStringRec *caption;
    const TResStringRec *explanation;
};

TTexts TextsOf(TConvertSetting s)
{
    switch (s) {
    case csDeleteKeys: return {&DlgConvert_Label_DeleteKeys, &DlgConvert_Label_DeleteKeysHint};
    case csDeleteVirtualVars: return {&DlgConvert_Label_DeleteVirtualVars, &DlgConvert_Label_DeleteVirtualVarsHint};
    case csConvertSymTypes: return {&DlgConvert_Label_ConvertSymTypes, &DlgConvert_Label_ConvertSymTypesHint};
    case csConvertVirtualVars: return {&DlgConvert_Label_ConvertVirtualVars, &DlgConvert_Label_ConvertVirtualVarsHint};
    case csConvertVars: return {&DlgConvert_Label_ConvertVars, &DlgConvert_Label_ConvertVarsHint};
    case csConvertSigs: return {&DlgConvert_Label_ConvertSigs, &DlgConvert_Label_ConvertSigsHint};
    case csAssignSigs: return {&DlgConvert_Label_AssignSigs, &DlgConvert_Label_AssignSigsHint};
    case csConvertUnusedSigs: return {&DlgConvert_Label_ConvertUnusedSigs, &DlgConvert_Label_ConvertUnusedSigsHint};
    case csModifyDataLen: return {&DlgConvert_Label_ModifyDataLen, &DlgConvert_Label_ModifyDataLenHint};
    case csAlignVars: return {&DlgConvert_Label_AlignVars, &DlgConvert_Label_AlignVarsHint};
    default: return {nullptr, nullptr};
    }
}

} // namespace

// A setting without texts, such as csNone, gives an empty string; the settings page relies on this
// for its unused boxes.
QString Caption(TConvertSetting s)
{
    const TTexts t = TextsOf(s);
    return t.caption ? ZentGetResourceString(*t.caption) : QString();
}

QString Explanation(TConvertSetting s)
{
    const TTexts t = TextsOf(s);
    return t.explanation ? ZentGetResourceString(*t.explanation) : QString();
}

QString FormatText(int version) { return ZentFormat(DlgConvert_Label_FormatVersion, {FormatVersionToText(version)}); }

} // namespace symedit::ConvertOptions
