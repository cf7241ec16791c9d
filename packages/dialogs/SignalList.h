#pragma once

// The signal list of the signal selection dialog without its window: one
// item per listed signal with the name shown, its SPN and check mark, the
// search over display names and SPNs, the sort, the display-mode choice and
// where a remembered window rectangle ends up.

#include "typelibs/Veltrix6/Symbols.h"

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

// Name kinds: 0 short, 1 qualified, 2 long (the short name when it is empty).
enum TSignalNameKind { nkShort = 0, nkQualified = 1, nkLong = 2 };
enum TSignalDisplayMode : uint8_t { dmDefault = 0, dmShort = 1, dmQualified = 2, dmLong = 3 };
// dmDefault and any other value give the host's setting (0, 1, 2; others short).
TSignalNameKind ConvertDisplayMode(int mode, int hostSetting);

class TListItemData
{
public:
    TListItemData(IVTSignal *signal, TSignalNameKind kind);
    // Plain data, for views that are not backed by host signals (tests, benchmarks).
    TListItemData(const QString &displayName, int spn, IVTSignal *signal = nullptr);

    // The display names compared without regard to the case of A to Z.
    bool Less(const TListItemData &other) const { return m_strSortKey < other.m_strSortKey; }
    // The display name contains the text (ignoring case), or the SPN in decimal does.
    bool MatchesSearchText(const QString &text) const;
    bool GetIsJ1939() const { return m_nSPN > 0; }

    ComPtr<IVTSignal> m_pSignal;
    QString m_strDisplayName;
    int m_nSPN = 0;
    bool m_bChecked = false;

private:
    QString m_strSortKey; // the display name with A to Z made small
    QString m_strSPNText;
};

// The items that pass the search, sorted; pointers into the full list.
std::vector<TListItemData *> SearchAndSort(const std::vector<std::unique_ptr<TListItemData>> &items,
                                           const QString &text);

// The remembered outer rectangle: the left edge is moved onto the desktop,
// then so that the right edge is on it (that rule last); the top likewise.
QRect ClampToDesktop(const QRect &stored, const QRect &desktop);
// A stored filter position outside the entries: negative gives 0, past the end the last.
int CheckFilterMode(int mode, int entries);
