// controls_screenshots <output folder> <en|de>: grabs a panel with each
// control, the colour list, the string grid and tab set looks and the edit-data
// dialog (with its menu) as PNG files.
#include "common/ZentLanguage.h"
#include "common/controls/ControlsTexts.h"
#include "common/controls/DlgEditData.h"
#include "common/controls/HexEditor.h"
#include "common/controls/ZentBevel.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentGradient.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentMDITabSet.h"
#include "common/controls/ZentMemo.h"
#include "common/controls/ZentPanel.h"
#include "common/controls/ZentStatusBar.h"
#include "common/controls/ZentStringGrid.h"
#include "common/controls/ZentTreeView.h"
#include "common/controls/ZentUpDown.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

// Set once in main before the first widget is built. tr2 reads it at the moment of the call, so a
// later change would not relabel controls that already exist.
bool g_german = false;
QString tr2(const char *english, const char *german) { return QString::fromUtf8(g_german ? german : english); }

// Draws the picture shared by buttons and tabs. The disc spans 2 to 22 and the bar is 4 x 12 from
// (10, 6), so both have their centre at (12, 12).
QPixmap demoPicture()
{
    QPixmap pm(24, 24);
    // A new QPixmap has undefined content, so it is cleared first; transparent lets the control's
    // own background show around the disc.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2a, 0x7a, 0xd5));
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 20, 20);
    p.setBrush(Qt::white);
    p.drawRect(10, 6, 4, 12);
    return pm;
}

// grab() paints the widget and its children into a pixmap, so nothing is read from the screen. A
// failed write is reported on stderr and the run goes on with the next picture.
void save(QWidget &w, const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name + QLatin1String(".png"));
    if (!w.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Builds the input group without a parent; the box owns its rows through the form layout, and
// shootPanel's layout takes over the box.
QWidget *inputs()
{
    auto *box = new QGroupBox(tr2("Input controls", "Eingabeelemente"));
    auto *form = new QFormLayout(box);
    auto *edit = new TzentEdit;
    edit->SetAsString("1Fh");
    form->addRow(tr2("Identifier:", "Kennung:"), edit);
    auto *flat = new TzentEdit;
    flat->SetViewStyle(vsNET);
    flat->SetAlignment(taRightJustify);
    flat->SetAsFloat(1234.5);
    form->addRow(tr2("Flat, right aligned:", "Flach, rechtsbündig:"), flat);
    auto *disabled = new TzentEdit;
    disabled->SetAsString(tr2("disabled", "gesperrt"));
    disabled->Disable();
    form->addRow(tr2("Disabled:", "Gesperrt:"), disabled);
    auto *row = new QHBoxLayout;
    auto *count = new TzentEdit;
    auto *upDown = new TzentUpDown;
    upDown->SetRange(0, 99);
    upDown->SetAssociate(count);
    upDown->SetAsInteger(8);
    row->addWidget(count);
    row->addWidget(upDown);
    row->setSpacing(0);
    form->addRow(tr2("Repeat count:", "Wiederholungen:"), row);
    auto *combo = new TzentComboBox;
    combo->addItems({tr2("Motorola (big endian)", "Motorola (Big Endian)"), "Intel"});
    form->addRow(tr2("Byte order:", "Bytefolge:"), combo);
    auto *colors = new TzentColorBox;
    colors->SetLanguage(g_german ? 7 : 9);
    colors->SetSelected(ZentColors::clTeal);
    form->addRow(tr2("Colour:", "Farbe:"), colors);
    auto *check = new TzentCheckBox(tr2("Show error frames", "Fehlerrahmen anzeigen"));
    check->SetAsBoolean(true);
    // An empty label keeps the check box in the field column, in line with the controls above.
    form->addRow(QString(), check);
    auto *top = new TzentCheckBox(tr2("Top layout in a tall box", "Oben in einem hohen Feld"));
    top->SetLayout(clTop);
    // Forces the box to be taller than its text; without spare height the top layout would look
    // like a centred one.
    top->setMinimumHeight(40);
    form->addRow(QString(), top);
    return box;
}

// Lays the buttons on a grid three columns wide. The ordinary ones take one cell; the button with
// a description and the link label span all three columns.
QWidget *buttons()
{
    auto *box = new QGroupBox(tr2("Buttons", "Schaltflächen"));
    auto *grid = new QGridLayout(box);
    grid->addWidget(new TzentButton(tr2("&Standard", "&Standard")), 0, 0);
    auto *flat = new TzentButton(tr2("&Flat", "&Flach"));
    flat->SetFlat(true);
    flat->SetFlatHotTrack(true);
    grid->addWidget(flat, 0, 1);
    auto *round = new TzentButton(tr2("&Gradient", "&Verlauf"));
    round->SetFlat(true);
    round->SetGradient(true);
    round->SetShape(bsRoundRect);
    round->SetRoundRectRadius(6);
    round->SetColor(ZentColors::clWhite);
    grid->addWidget(round, 0, 2);
    auto *pic = new TzentButton(tr2("&Connect", "&Verbinden"));
    pic->SetPicture(demoPicture());
    pic->SetLayout(blLeft);
    pic->SetMargin(4);
    grid->addWidget(pic, 1, 0);
    auto *disabled = new TzentButton(tr2("Disabled", "Gesperrt"));
    disabled->SetPicture(demoPicture());
    disabled->SetLayout(blLeft);
    disabled->SetMargin(4);
    disabled->Disable();
    grid->addWidget(disabled, 1, 1);
    auto *topLeft = new TzentButton(tr2("New project", "Neues Projekt"));
    topLeft->SetPicture(demoPicture());
    topLeft->SetLayout(blTopLeft);
    topLeft->SetMargin(6);
    topLeft->SetDescription(tr2("Creates a project with one CAN connection.",
                                "Legt ein Projekt mit einer CAN-Verbindung an."));
    topLeft->setMinimumWidth(230);
    grid->addWidget(topLeft, 2, 0, 1, 3);
    auto *label = new TzentLabel(tr2("Hot-tracking link label", "Hervorgehobene Verweisbeschriftung"));
    label->SetHotTrack(true);
    grid->addWidget(label, 3, 0, 1, 3);
    return box;
}

QWidget *surfaces()
{
    auto *box = new QGroupBox(tr2("Panels and fills", "Flächen und Verläufe"));
    auto *grid = new QGridLayout(box);
    auto *panel = new TzentPanel;
    panel->SetBackgroundMode(bmGradient);
    panel->SetColor(ZentColors::clWhite);
    panel->SetColorGradient(ZentColors::MakeRGB(150, 180, 220));
    panel->SetCaption(tr2("Gradient panel", "Verlaufsfläche"));
    panel->setMinimumHeight(48);
    grid->addWidget(panel, 0, 0);
    auto *flatPanel = new TzentPanel;
    flatPanel->SetBevelOuter(bvNone);
    flatPanel->SetBorderStyle(bsSingle);
    flatPanel->SetViewStyle(vsNET);
    flatPanel->SetAlignment(taLeftJustify);
    flatPanel->SetCaption(tr2("Flat frame, left caption", "Flacher Rahmen, Text links"));
    grid->addWidget(flatPanel, 0, 1);
    auto *gradient = new TzentGradient;
    gradient->SetColorFrom(ZentColors::clNavy);
    gradient->SetColorTo(ZentColors::clYellow);
    // Add() returns the new section, which is then set up in place: red from position 50, between
    // the navy start and the yellow end.
    auto *s = gradient->Sections().Add();
    s->SetStartPosition(50);
    s->SetStartColor(ZentColors::clRed);
    s->SetGradientType(gtRound1);
    gradient->setMinimumHeight(30);
    grid->addWidget(gradient, 1, 0, 1, 2);
    auto *bevel = new TzentBevel;
    bevel->SetShape(bsTopLine);
    bevel->setFixedHeight(4);
    grid->addWidget(bevel, 2, 0, 1, 2);
    auto *memo = new TzentMemo;
    memo->SetViewStyle(vsNET);
    memo->setPlainText(tr2("A flat memo\nwith two lines", "Ein flaches Memo\nmit zwei Zeilen"));
    memo->setMaximumHeight(56);
    grid->addWidget(memo, 3, 0);
    auto *tree = new TzentTreeView;
    tree->SetViewStyle(vsNET);
    // An item built with a parent adds itself to it and is deleted with it, which is why the
    // results of the two calls below are not kept.
    auto *root = new QTreeWidgetItem(tree, {tr2("Connections", "Verbindungen")});
    new QTreeWidgetItem(root, {"CAN 1 (500 kBit/s)"});
    new QTreeWidgetItem(root, {"CAN 2 (250 kBit/s)"});
    root->setExpanded(true);
    tree->setMaximumHeight(72);
    grid->addWidget(tree, 3, 1);
    return box;
}

void shootPanel(const QString &folder, const QString &suffix)
{
    QWidget window;
    window.setWindowTitle("Controls");
    auto *layout = new QGridLayout(&window);
    layout->addWidget(inputs(), 0, 0, 2, 1);
    layout->addWidget(buttons(), 0, 1);
    layout->addWidget(surfaces(), 1, 1);
    auto *bar = new TzentStatusBar;
    bar->AddPanel(90, tr2("Bus 1: on", "Bus 1: an"));
    bar->AddPanel(0, tr2("Ready", "Bereit"));
    layout->addWidget(bar, 2, 0, 1, 2);
    window.resize(window.sizeHint());
    window.show();
    // Delivers the pending show, layout and paint events, so the widgets have their final geometry
    // when save grabs them.
    QApplication::processEvents();
    save(window, folder, "controls-panel-" + suffix);

    // The colour list as it drops down.
    TzentColorBox colors;
    colors.SetLanguage(g_german ? 7 : 9);
    colors.SetSystemColors(true);
    colors.SetIncludeDefault(true);
    colors.SetIncludeNone(true);
    colors.SetSelected(ZentColors::clBtnFace);
    colors.resize(220, colors.sizeHint().height());
    colors.show();
    colors.showPopup();
    QApplication::processEvents();
    // The open list lives in a popup window of its own, so grabbing the combo box would miss it;
    // the view's top-level window is that popup.
    if (QWidget *popup = colors.view()->window())
        save(*popup, folder, "controls-colorlist-" + suffix);
    colors.hidePopup();
}

// The string grid in its standard and flat looks, and the tab set in each
// look with pictures on its tabs.
void shootGridsAndTabs(const QString &folder, const QString &suffix)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *grids = new QHBoxLayout;
    for (TzentViewStyle look : {vsStandard, vsNET}) {
        auto *grid = new TzentStringGrid;
        // The counts come first: the header labels and setItem need columns and rows that exist,
        // and the grid then owns the items.
        grid->setColumnCount(2);
        grid->setRowCount(3);
        grid->setHorizontalHeaderLabels({tr2("Object", "Objekt"), tr2("Information", "Information")});
        for (int r = 0; r < 3; ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(QStringLiteral("CAN %1").arg(r + 1)));
            grid->setItem(r, 1, new QTableWidgetItem(tr2("500 kBit/s, active", "500 kBit/s, aktiv")));
        }
        grid->SetViewStyle(look);
        grid->SetBorderColor(QColor(0x2a, 0x7a, 0xd5));
        grid->SetZentOptions(poHeaderButtons | poSortArrows | poBetterHorzLine);
        grid->SetSortCol(0);
        grid->setColumnWidth(1, 150);
        grid->resize(260, 110);
        // Stops the layout from stretching or shrinking the grid, so both looks are shown at the
        // same size.
        grid->setFixedSize(260, 110);
        grids->addWidget(grid);
    }
    layout->addLayout(grids);
    // One picture, reduced from 24 x 24 to 16 x 16. It is entry 0, which each tab refers to below.
    std::vector<QPixmap> images{demoPicture().scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    for (TzentStyle look : {stNone, stVS2008, stVS2010, stVS2012}) {
        auto *tabs = new TzentMDITabSet;
        tabs->SetStyle(look);
        tabs->SetImages(images);
        for (const QString &name : {tr2("Computer", "Computer"), tr2("Connections", "Verbindungen"), tr2("Trace", "Trace")})
            tabs->SetTabImages(tabs->AddTab(name), 0);
        tabs->SetTabIndexNoEvent(1);
        layout->addWidget(tabs);
    }
    // Two grids of 260 need 520, which leaves 20 for margins and the gap; the layout's minimum
    // size can still widen the window.
    window.resize(540, window.sizeHint().height());
    window.show();
    QApplication::processEvents();
    save(window, folder, "controls-grids-tabs-" + suffix);
}

void shootDialog(const QString &folder, const QString &suffix)
{
    TEditDataDialog dialog;
    QString hex;
    // Makes 40 varied but repeatable bytes as 80 hex digits. The mask keeps the low eight bits: i
    // = 0 gives 11 = 0B, and i = 7 gives 270, which wraps to 14 = 0E.
    for (int i = 0; i < 40; ++i)
        hex += QString::asprintf("%02X", (i * 37 + 11) & 0xFF);
    dialog.SetDataValue(hex, 0);
    dialog.show();
    dialog.HexEditor()->SetByte(3, 0xAB);
    dialog.HexEditor()->SetByte(4, 0xCD);
    dialog.HexEditor()->SetCaretPosition(9);
    QApplication::processEvents();
    save(dialog, folder, "editdata-dialog-" + suffix);

    // The same dialog is used again: 16 bytes per row put the 40 bytes on three rows, 16 + 16 + 8.
    dialog.HexEditor()->SetBytesPerRow(16);
    dialog.HexEditor()->SetBytesPerColumn(4);
    dialog.resize(560, 260);
    QApplication::processEvents();
    save(dialog, folder, "editdata-dialog-wide-" + suffix);

    // popup() returns at once, whereas exec() would wait here for a choice and hold up the run. It
    // takes screen coordinates, hence mapToGlobal.
    dialog.PopupMenu()->popup(dialog.mapToGlobal(QPoint(60, 80)));
    QApplication::processEvents();
    save(*dialog.PopupMenu(), folder, "editdata-menu-" + suffix);
    dialog.PopupMenu()->hide();
}

} // namespace

int main(int argc, char **argv)
{
    // Has to happen before QApplication is created, because its constructor loads the platform
    // plugin. The offscreen one needs no display; a value set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program, so both arguments need a size of 3. The size is tested first, which
    // keeps args[2] from being read out of range.
    if (args.size() < 3 || (args[2] != "en" && args[2] != "de")) {
        std::fprintf(stderr, "usage: controls_screenshots <output folder> <en|de>\n");
        return 2;
    }
    const QString folder = args[1];
    QDir().mkpath(folder);
    // The flag and the library texts are both set before the first shoot function builds a
    // control, since captions are chosen while the controls are built.
    g_german = args[2] == "de";
    ZentApplyLanguage(ControlsTexts::Localizer(), g_german ? 7 : 9);
    // The language code ends each file name, for example controls-panel-de.png, so an English and
    // a German run can share a folder.
    shootPanel(folder, args[2]);
    shootGridsAndTabs(folder, args[2]);
    shootDialog(folder, args[2]);
    return 0;
}
