// The shown columns of the watch window: letters in header order ("n" name,
// "v" value, "T" time, "t" type, "m" meter, "c" comment) and each column's
// width in percent of the window, stored as the "Columns" value of the
// layout file ("nvm,34,33,33").
#pragma once

#include <QList>
#include <QString>

#include <array>

enum class TWatchColumn { None = 0, Name, Value, Time, Type, Meter, Comment };

struct TWatchColumns {
    static constexpr int kMax = 7;
    static constexpr int kMinPercent = 10;

    QString letters = QStringLiteral("nvm");
    std::array<int, kMax> percents{34, 33, 33, 33, 33, 0, 0};

    static TWatchColumn KindOf(QChar letter);
    static QChar LetterOf(TWatchColumn kind);
    int Count() const { return int(letters.size()); }
    TWatchColumn KindAt(int position) const { return KindOf(letters.at(position)); }
    int PositionOf(TWatchColumn kind) const;   // -1 when not shown
    // Shows or hides a column (the name column always stays).
    void SetShown(TWatchColumn kind, bool shown);

    // A header section dragged from one position to another: the letters
    // follow the new order and the two positions' percents are exchanged.
    void MoveColumn(int from, int to);
    // The user sized the sections: each percent follows its section's width.
    void TakeWidths(const QList<int> &widths, int clientWidth);

    // Raises each of the first n percents to 10 at least and, when they sum
    // above 100, takes the excess evenly from the wider ones.
    static void NormalizeColumnPercents(std::array<int, kMax> &percents, int n);
    void Normalize() { NormalizeColumnPercents(percents, std::min<int>(Count(), kMax)); }

    // A damaged value keeps what it cannot read: no letters keep the
    // defaults, percents that are not positive numbers keep theirs, letters
    // beyond seven and repeated or unknown letters are dropped.
    void Load(const QString &value);
    QString Save();
};
