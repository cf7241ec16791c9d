// The controls of the edit-message dialog and their layout: the bus row,
// the symbol and multiplexer lists with their comments, the message fields,
// the type or J1939 notebook and the buttons. Only the widgets are made
// here; the dialog gives them their texts and connects their events.
#pragma once

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

// The controls, for the tests and the screenshot script.
struct TEditMessageControls {
    QComboBox *bus = nullptr;
    QToolButton *addConnection = nullptr;
    QLineEdit *search = nullptr;
    QListWidget *symbols = nullptr;
    QToolButton *symbolsOptions = nullptr;
    QLabel *j1939OptionLabel = nullptr;
    QPlainTextEdit *symbolComment = nullptr, *muxComment = nullptr;
    QTreeWidget *muxes = nullptr;
    QLineEdit *id = nullptr;
    QComboBox *dataLength = nullptr;
    QLineEdit *j1939DataLength = nullptr;
    std::array<QLineEdit *, 8> data{};
    std::array<QLabel *, 8> dataLabels{};
    QLabel *dataLabel = nullptr;
    QPushButton *dataEditButton = nullptr;
    QStackedWidget *notebook = nullptr;
    QCheckBox *extended = nullptr, *rtr = nullptr, *singleShot = nullptr, *fd = nullptr, *brs = nullptr,
              *esi = nullptr;
    QSpinBox *priority = nullptr;
    QComboBox *source = nullptr, *destination = nullptr;
    QCheckBox *hex = nullptr;
    QLineEdit *pgn = nullptr;
    QLabel *pgnLabel = nullptr, *pgnHexLabel = nullptr;
    QLineEdit *cycleTime = nullptr;
    QCheckBox *paused = nullptr;
    QLineEdit *comment = nullptr;
    QMenu *symbolsOptionsMenu = nullptr;
    QAction *sorted = nullptr;
    // Acronym, long name, decimal PGN, hexadecimal PGN.
    std::array<QAction *, 4> j1939Options{};
    QDialogButtonBox *buttons = nullptr;
};

namespace EditMessageLayout {
// Makes the controls as children of the dialog and lays them out.
void Build(QDialog &dialog, TEditMessageControls &ui);
} // namespace EditMessageLayout
