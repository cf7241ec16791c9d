// How the signals export list draws its rows: the selected row on the
// highlight colour while the list has the focus and on the light 3D colour
// without it, the check-box picture of the common images, and the name and
// SPN with every place that matches the search text marked, so that one sees
// why a signal is listed. The focused row of a focused list is framed.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class TSignalsExportDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kSpnIndent = 6;

    // The search text whose matches are marked.
    explicit TSignalsExportDelegate(std::function<QString()> searchText, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the check box of a row is drawn and clicked.
    static QRect CheckRect(const QStyleOptionViewItem &option);

private:
    std::function<QString()> m_searchText;
};
