#pragma once

// The fourteen property pages of the symbol editor, built in code: every
// control carries its object name and property tag ("tag"), and the fill
// functions show one element of the model. Filling never commits: the
// caller holds the window's automatic flag while a page is filled.

#include "symedit/ui/PageRules.h"

#include <QHash>
#include <QLocale>
#include <QWidget>
#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QWidget;

namespace symedit {

class TAppSymbols;
class TEnum;
class TMacroKey;
class TMessageKey;
class TMessageSignal;
class TMultiplexor;
class TSignal;
class TSymbol;
class TVariable;

// "<None>" and the file's enum names, sorted: the entries of every enum choice.
QStringList EnumChoiceItems(const TAppSymbols &model);

class TPropertyPages : public QObject
{
    Q_OBJECT
public:
    explicit TPropertyPages(QStackedWidget *stack, QObject *parent = nullptr);

    QStackedWidget *Stack() const { return m_stack; }
    QWidget *Page(TPropertyPage page) const;
    // The control of a page with that object name.
    template <class T> T *Control(const char *name) const { return findIn<T>(QLatin1String(name)); }
    template <class T> T *Control(const QString &name) const { return findIn<T>(name); }

    // The decimal separator "Auto" compares with this locale's.
    void SetLocale(const QLocale &locale) { m_locale = locale; }
    // "Show As Hexadecimal" of the enum values.
    void SetEnumHex(bool on) { m_enumHex = on; }
    bool EnumHex() const { return m_enumHex; }

    void FillSymbolsPage(const TAppSymbols &model);
    // May change a stored display mode 1 to 2 in the model.
    void FillSymbolPage(TSymbol &symbol, int format, bool hexIds);
    void FillMultiplexerPage(const TMultiplexor &mux, int format);
    void FillVariablePage(TVariable &var, bool isVirtual, int format);
    void FillSignalPage(const TSignal &signal, const TMessageSignal *messageSignal, int format);
    void FillEnumPage(const TEnum &e, int format);
    // The key pages: the key's own function key among the free ones.
    void FillMessageKeyPage(const TMessageKey &key, const QStringList &freeKeys, bool hexIds);
    void FillMacroKeyPage(const TMacroKey &key, const QStringList &freeKeys);
    // The key page's symbol and multiplexer choices and "Variables..." from the key's binding.
    void FillMsgKeyCombos(const TMessageKey &key, const TAppSymbols &model);
    // The data-byte edits of the key's DLC (none while it is a remote request); the rest "00".
    void ShowDataBytes(const TMessageKey &key);
    // The free keys with the own key put in before the first with a higher number.
    static QStringList KeyComboItems(const QStringList &freeKeys, const QString &own, int &ownIndex);
    // A byte in base 2, eight digits.
    static QString ByteBits(int value);
    // "<None>" and the model's enum names, sorted, into both enum choices.
    void RefreshEnumCombos(const TAppSymbols &model);
    // The drop-down list as wide as its widest entry plus 40 pixels (and a scroll bar's width
    // when it scrolls), when that is wider than the box.
    static void WidenDropDown(QComboBox *combo);
    void RetranslateTexts();

    // The valid data lengths of a symbol type: "0" to "8", and up to "64" for FD.
    static QStringList DataLengths(int symbolType);
    // The text of the CAN ID mask in the number format.
    static QString MaskText(std::int32_t mask, bool hex);

private:
    template <class T> T *findIn(const QString &name) const;
    void fillKeyCombo(QComboBox *combo, const QStringList &freeKeys, const QString &own);
    void buildSymbolsPage();
    void buildSymbolPage();
    void buildMuxPage();
    void buildVariablePage();
    void buildSignalPage();
    void buildEnumPage();
    void buildKeyPages();
    void buildEmptyPages();

    QStackedWidget *m_stack;
    QLocale m_locale;
    bool m_enumHex = false;
    // The named controls, looked up without a walk through the pages.
    QHash<QString, QWidget *> m_controls;
};

} // namespace symedit

#include <QStackedWidget>

template <class T> T *symedit::TPropertyPages::findIn(const QString &name) const
{
    return qobject_cast<T *>(m_controls.value(name));
}
