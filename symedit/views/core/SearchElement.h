#pragma once
// TSearchElement: finds the next Item Navigator node whose text, or whose model object,
// contains a search text, with a history of search texts and the options in the registry
// (kSearchHistoryRegKey). The tree is reached through a port: nodes by preorder index, their
// texts and data, and the current node.

#include "symedit/model/SymTypes.h"

#include <QString>
#include <QStringList>
#include <QStringMatcher>

#include <cstdint>
#include <functional>

namespace symedit {

class TTreeNodeData;

class ISearchTree
{
public:
    virtual ~ISearchTree() = default;
    // Only the editor's own tree view is searched.
    virtual bool IsEditorTree() const = 0;
    virtual int NodeCount() const = 0;
    virtual QString NodeText(int index) const = 0;
    virtual const TTreeNodeData *NodeData(int index) const = 0;
    // The current Item Navigator node; -1 when none.
    virtual int CurrentIndex() const = 0;
};

using TSearchObjects = std::uint32_t;   // bit n: node kind n
using TSearchOptions = std::uint32_t;   // bit n: TSearchOption n
constexpr std::uint32_t searchBit(int n) { return std::uint32_t(1) << n; }

class TSearchElement
{
public:
    // Reads the settings and the history from the registry.
    explicit TSearchElement(ISearchTree *owner);
    // Writes them back.
    ~TSearchElement();
    TSearchElement(const TSearchElement &) = delete;
    TSearchElement &operator=(const TSearchElement &) = delete;

    const QString &SearchText() const { return m_sSearchStr; }
    TSearchLocation Location() const { return m_Location; }
    void SetLocation(TSearchLocation l) { m_Location = l; }
    TSearchObjects Objects() const { return m_Objects; }
    void SetObjects(TSearchObjects o) { m_Objects = o; }
    TSearchOptions Options() const { return m_Options; }
    void SetOptions(TSearchOptions o) { m_Options = o; }
    TSearchDirection Direction() const { return m_Direction; }
    void SetDirection(TSearchDirection d) { m_Direction = d; }
    TSearchOrigin Origin() const { return m_Origin; }
    void SetOrigin(TSearchOrigin o) { m_Origin = o; }
    int Count() const { return int(m_SearchArray.size()); }
    bool FirstTimeSearched() const { return !m_sSearchStr.isEmpty(); }
    int LastFound() const { return m_LastFound; }

    // Each returns the preorder index of the node found, -1 for none.
    int Find(const QString &text, bool firstSearch);
    int FindNextForward();
    int FindNextBackward();
    int FindAgain() { return Find(m_sSearchStr, false); }
    int FindRestart() { return Find(m_sSearchStr, true); }
    // The first node of that kind whose text equals text exactly.
    int FindNode(const QString &text, TNodeKind kind) const;
    // Deletes the registry key and forgets history, text, options and direction.
    void ClearList();
    // The history, newest first.
    void GetSearchList(QStringList &list) const;

    void LoadSettings();
    void SaveSettings() const;
    // Whether the node at index matches the search text (Location, Objects, Options).
    bool NodeMatches(int index, const QString &text) const;
    bool TextMatches(const QString &in, const QString &text) const;

private:
    void prepareMatcher(const QString &text) const;
    // Texts of the language that every node's would look up again: once a search.
    void prepareTexts() const;

    ISearchTree *m_pOwner;
    TSearchLocation m_Location = slItemNavi;
    TSearchObjects m_Objects = searchBit(nkNone);
    TSearchOptions m_Options = searchBit(soptNone);
    TSearchDirection m_Direction = sdForward;
    TSearchOrigin m_Origin = sorEntire;
    QString m_sSearchStr;
    QStringList m_SearchArray;
    int m_CurrFound = -1;
    int m_LastFound = -1;
    // The search text prepared once for the walk over every node.
    mutable QStringMatcher m_matcher;
    mutable QString m_matcherText;
    mutable Qt::CaseSensitivity m_matcherCase = Qt::CaseSensitive;
    mutable QString m_noEnumText;
};

// The texts of a node's model object that an object search looks at, in order.
QStringList SearchTextsOf(const TTreeNodeData &data);
// Hands the same texts to test one by one and stops at the first it accepts: a search
// over 55,000 nodes then builds no list per node.
// noEnum: the shown name of "no enum", when the caller has looked it up already.
bool AnySearchText(const TTreeNodeData &data, const std::function<bool(const QString &)> &test,
                   const QString *noEnum = nullptr);

} // namespace symedit
