#pragma once
// The conversion settings of the symbol file format converter: one per step or step option.

#include <cstdint>

namespace symedit {

enum TConvertSetting : int {
    csNone,
    csDeleteKeys,
    csDeleteVirtualVars,
    csConvertSymTypes,
    csConvertVirtualVars,
    csConvertVars,
    csConvertSigs,
    csAssignSigs,        // option inside csConvertVars
    csConvertUnusedSigs, // option inside csConvertSigs
    csModifyDataLen,
    csAlignVars
};
inline constexpr int kConvertSettingCount = csAlignVars + 1;

// A set of settings, bit n = setting n.
using TConvertSettings = std::uint32_t;
constexpr TConvertSettings settingBit(TConvertSetting s) { return TConvertSettings(1) << int(s); }
template <class... S>
constexpr TConvertSettings settingBits(S... s) { return (TConvertSettings(0) | ... | settingBit(s)); }
constexpr bool HasSetting(TConvertSettings set, TConvertSetting s) { return set & settingBit(s); }

} // namespace symedit
