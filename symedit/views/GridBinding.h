#pragma once
// TGridBinding: fills the bit-layout grid from the symbol model when the user selects a
// navigator node, keeps single bands in step when an editor changes them, writes a move made
// with the mouse back into the model, and jumps from a band to its node. Grid items are named
// after their model objects; start bits pass in the model's display numbering.

#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QTreeWidgetItem;

namespace symedit {

class IEditorWindow;
class TGLMisc;
class TMultiplexor;
class TMultiplexors;
class TSymbol;
class TVarItem;
class TzentBitGrid;

class TGridBinding : public QObject
{
    Q_OBJECT
public:
    explicit TGridBinding(TGLMisc *misc);

    void SetGrid(TzentBitGrid *grid);
    void SetMuxCombo(QComboBox *combo);
    void SetWindow(IEditorWindow *window) { m_pWindow = window; }
    IEditorWindow *Window() const { return m_pWindow; }

    void ReadLayoutInfo(QTreeWidgetItem *node, bool forceReadLayout);
    void RefreshLayout(TSymbol *symbol);
    void RefreshLayoutMuxCombo(const TMultiplexors *muxes);
    void RefreshGridDataLength(int dataLength, bool autoDataLength);
    void RefreshMuxInGrid(const QString &name, int bitStart, int bitLength, bool motorola);
    void RefreshVarOrSigInGrid(const QString &name, int bitStart, int bitLength, bool motorola, const QString &oldName);
    // Fills the grid with the multiplexer's field, variables and placed signals.
    void FillGrid(TMultiplexor *mux, int symbolType, bool allDataLength, bool multipacket);

    // The grid's events.
    void ItemMoving(TVarItem *item, bool *allowed, int lastRow);
    void ItemMoved(TVarItem *item);
    void GoToItemNode();
    void MuxChosen(int index);

private:
    struct TTarget
    {
        TSymbol *Symbol = nullptr;
        TMultiplexor *Mux = nullptr;
        QString Name;
    };
    static TTarget targetOf(QTreeWidgetItem *node);
    void hideChooser();
    // The navigator node of a multiplexer; none for a hidden one.
    QTreeWidgetItem *nodeOf(const TMultiplexor *mux) const;

    TGLMisc *m_pMisc;
    QPointer<TzentBitGrid> m_pGrid;
    QPointer<QComboBox> m_pCombo;
    IEditorWindow *m_pWindow = nullptr;
};

} // namespace symedit
