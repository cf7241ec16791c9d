/*
 * Keeps a tree of entries linked both ways: AddChild and RemoveChild change a parent's list and
 * the child's back pointer together, and other methods walk the lists recursively. Deleting an
 * entry unlinks it from its parent and then deletes its whole subtree. Texts that come from
 * resources are fetched again when TranslationChanged runs LoadTexts down the tree.
 */
#include "netconfig/ListEntr.h"

#include <algorithm>
#include <utility>

namespace NetConfig {

TListEntr::TListEntr(TListEntr *parent, const QString &caption, const QString &info, const TResStringRec *captionRes,
                     const TResStringRec *infoRes, bool readOnly)
    : m_pCaptionRes(captionRes), m_pInfoRes(infoRes), m_strCaption(caption), m_strInfo(info), m_bReadOnly(readOnly)
{
    // While this constructor runs, the entry still uses the base IsLesser, which is false, so the
    // sort in AddChild leaves it last. A derived order takes effect at a later SortChildren.
    if (parent)
        parent->AddChild(this);
    TListEntr::LoadTexts();
}

TListEntr::~TListEntr()
{
    if (m_parent) {
        auto &siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
    DeleteChildren();
}

void TListEntr::SetParent(TListEntr *parent)
{
    if (m_parent)
        m_parent->RemoveChild(this);
    if (parent)
        parent->AddChild(this);
}

void TListEntr::LoadTexts()
{
    if (m_pCaptionRes)
        m_strCaption = ZentGetResourceString(*m_pCaptionRes);
    if (m_pInfoRes)
        m_strInfo = ZentGetResourceString(*m_pInfoRes);
}

void TListEntr::PrepareFont(QFont &font, QColor &color) const
{
    color = m_bIsLocked ? QColor(Qt::gray) : QColor(Qt::black);
    font.setItalic(m_bModified);
}

void TListEntr::CheckInUse()
{
    m_bInUse = false;
    // Loops over a copy, so an override that adds or removes entries does not invalidate the
    // iteration.
    for (TListEntr *c : std::vector<TListEntr *>(m_children))
        c->CheckInUse();
}

void TListEntr::SetInUse(bool inUse)
{
    // An entry that already has the wanted flag stops the descent: its children are not visited.
    if (inUse == m_bInUse)
        return;
    for (TListEntr *c : m_children)
        c->SetInUse(inUse);
    m_bInUse = inUse;
}

void TListEntr::AddChild(TListEntr *child)
{
    m_children.push_back(child);
    child->m_parent = this;
    child->m_nLevel = m_nLevel + 1;
    SortChildren();
}

// Only unlinks: the entry lives on, and the caller has to place or delete it.
void TListEntr::RemoveChild(TListEntr *child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        throw ENetConfigError(QStringLiteral("Child to delete not found !"));
    m_children.erase(it);
    child->m_parent = nullptr;
}

bool TListEntr::IsFirstChild() const { return !m_parent || m_parent->m_children.front() == this; }
bool TListEntr::IsLastChild() const { return !m_parent || m_parent->m_children.back() == this; }

TListEntr *TListEntr::Root()
{
    TListEntr *e = this;
    while (e->m_parent)
        e = e->m_parent;
    return e;
}

void TListEntr::Expand(bool recursive)
{
    for (TListEntr *c : m_children) {
        c->m_fVisible = true;
        if (recursive)
            c->Expand(true);
    }
    m_fExpanded = true;
}

void TListEntr::Collapse()
{
    // Collapses the whole subtree, so a later plain Expand shows just one level.
    for (TListEntr *c : m_children) {
        c->Collapse();
        c->m_fVisible = false;
    }
    m_fExpanded = false;
}

void TListEntr::DeleteChildren()
{
    // Each child's destructor takes it out of m_children, which is what ends this loop.
    while (!m_children.empty())
        delete m_children.front();
}

void TListEntr::SortChildren()
{
    // Exchange sort; with the base IsLesser nothing moves and the insertion order stays.
    for (size_t i = 0; i < m_children.size(); ++i)
        for (size_t j = i + 1; j < m_children.size(); ++j)
            if (m_children[j]->IsLesser(m_children[i]))
                std::swap(m_children[i], m_children[j]);
}

void TListEntr::ClearDropTargets()
{
    m_fDropTarget = false;
    for (TListEntr *c : m_children)
        c->ClearDropTargets();
}

void TListEntr::SetDropTarget(bool target)
{
    if (target == m_fDropTarget)
        return;
    // Clearing the whole tree first keeps at most one entry marked.
    Root()->ClearDropTargets();
    m_fDropTarget = target;
}

void TListEntr::ClearReadOnlyFlags()
{
    m_bReadOnly = false;
    for (TListEntr *c : m_children)
        c->ClearReadOnlyFlags();
}

void TListEntr::TranslationChanged()
{
    LoadTexts();
    for (TListEntr *c : m_children)
        c->TranslationChanged();
}

} // namespace NetConfig
