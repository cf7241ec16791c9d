// How the edit-message dialog draws its symbols list: the selected entry on
// the highlight colour while the list has the focus and on the light 3D
// colour without it, the entry's image centred in its height, and the
// caption two pixels in with every place that matches the search text marked
// the way selected text is. The images of the dialog's lists come from here
// as well (the custom message, a symbol, a multiplexer).
#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

#include <functional>

class TSymbolsListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum TImage { imCustomMessage = 0, imSymbol = 1, imMultiplexer = 2 };
    static QIcon Image(TImage image);
    // The image of a symbols list entry: the custom message (index -1) or a symbol.
    static QIcon EntryImage(int symbol) { return Image(symbol < 0 ? imCustomMessage : imSymbol); }

    // The search text whose matches are marked.
    explicit TSymbolsListDelegate(std::function<QString()> searchText, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::function<QString()> m_searchText;
};
