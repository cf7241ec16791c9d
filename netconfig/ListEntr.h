/*
 * Provides the node type of the tree and the exception its operations raise. Derived entries
 * override the virtual methods for editing, deleting, sorting, fonts and in-use checks; the base
 * versions of Edit, Delete and IsLesser do nothing and return false. Links and levels are set by
 * AddChild and RemoveChild, visibility by the parent's Expand and Collapse.
 */
#pragma once

// TListEntr: an entry of the nets configuration tree (the computer, driver
// devices, their hardware and the nets on it). Each entry owns its children
// in display order and knows its parent and level.

#include "common/ZentResourceStrings.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <stdexcept>
#include <vector>

namespace NetConfig {

class ENetConfigError : public std::runtime_error
{
public:
    // The text is kept twice: what() gives it as UTF-8, Message() as the unchanged QString for
    // display.
    explicit ENetConfigError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

class TListEntr
{
public:
    TListEntr(TListEntr *parent, const QString &caption, const QString &info, const TResStringRec *captionRes = nullptr,
              const TResStringRec *infoRes = nullptr, bool readOnly = false);
    virtual ~TListEntr();
    // A copy would list the same children, and both destructors would delete them.
    TListEntr(const TListEntr &) = delete;
    TListEntr &operator=(const TListEntr &) = delete;

    // Leaves the current parent, if any, before joining the new one. With null the entry ends up
    // without a parent, and the caller owns it.
    virtual void SetParent(TListEntr *parent);
    virtual QString Caption() const { return m_strCaption; }
    virtual QString GetInfo() const { return m_strInfo; }
    virtual int Handle() const { return -1; }
    virtual void LoadTexts();
    // Text colour and style of the caption: grey when locked, italic when modified.
    virtual void PrepareFont(QFont &font, QColor &color) const;
    virtual bool Edit() { return false; }
    virtual bool Delete() { return false; }
    // An override must return false for equal entries, as SortChildren swaps whenever the later
    // one is lesser.
    virtual bool IsLesser(const TListEntr *other) const
    {
        (void)other;
        return false;
    }
    virtual void CheckInUse();

    void AddChild(TListEntr *child);
    void RemoveChild(TListEntr *child);
    bool IsFirstChild() const;
    bool IsLastChild() const;
    void Expand(bool recursive = false);
    void Collapse();
    void DeleteChildren();
    void SortChildren();
    void ClearDropTargets();
    void ClearReadOnlyFlags();
    void TranslationChanged();

    TListEntr *Parent() const { return m_parent; }
    TListEntr *Root();
    const std::vector<TListEntr *> &Children() const { return m_children; }
    int ChildCount() const { return int(m_children.size()); }
    bool HasChildren() const { return !m_children.empty(); }
    bool CanExpand() const { return HasChildren(); }
    int Level() const { return m_nLevel; }
    bool Visible() const { return m_fVisible; }
    bool Expanded() const { return m_fExpanded; }
    bool Modified() const { return m_bModified; }
    virtual void SetModified(bool modified) { m_bModified = modified; }
    bool InUse() const { return m_bInUse; }
    void SetInUse(bool inUse);
    bool ReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    bool IsLocked() const { return m_bIsLocked; }
    bool DropTarget() const { return m_fDropTarget; }
    void SetDropTarget(bool target);
    int ImageIndex() const { return m_nImageIndex; }
    int StateImage() const { return m_nStateImage; }
    int AdditionalImage() const { return m_nAdditionalImage; }
    void SetCaptionText(const QString &caption) { m_strCaption = caption; }
    void SetInfoText(const QString &info) { m_strInfo = info; }

protected:
    std::vector<TListEntr *> m_children;
    // With a resource set, LoadTexts overwrites the matching text, so a value from SetCaptionText
    // or SetInfoText lasts only until the next call. Null keeps the text as given.
    const TResStringRec *m_pCaptionRes;
    const TResStringRec *m_pInfoRes;
    QString m_strCaption, m_strInfo;
    int m_nImageIndex = -1;
    bool m_bInUse = false;
    // Belongs to the parent's expansion: an entry added to an expanded parent stays hidden until
    // Expand runs on that parent again.
    bool m_fVisible = false;
    bool m_fExpanded = false;
    bool m_bModified = false;
    TListEntr *m_parent = nullptr;
    // A root has level 1, and AddChild gives a child its parent's level plus one: computer 1,
    // device 2, hardware 3, net 4.
    int m_nLevel = 1;
    int m_nAdditionalImage = -1;
    int m_nStateImage = -1;
    bool m_bReadOnly = false;
    bool m_bIsLocked = false;
    bool m_fDropTarget = false;
};

} // namespace NetConfig
