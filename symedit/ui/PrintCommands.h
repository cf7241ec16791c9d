#pragma once
// TPrintCommands: the window's print commands over one printer that keeps its set-up —
// Print (with its dialog), Quick print, Print setup, and the print preview with its page,
// zoom, margin and number commands. The preview takes the editor area's place until it is
// closed; while it is shown, Print and Print setup act on it.

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

namespace symedit {

class TMainForm;
class TPreviewForm;
struct TPrintJob;

class TPrintCommands : public QObject
{
    Q_OBJECT
public:
    explicit TPrintCommands(TMainForm &form);
    ~TPrintCommands() override;

    // The print dialog (withDialog) or the quick print's printer set-up: false cancels.
    // Tests answer it and print to PDF.
    using TPrintPresenter = std::function<bool(QPrinter &printer, int pageCount, bool withDialog)>;
    static TPrintPresenter SetPrintPresenter(TPrintPresenter presenter);
    // True while the print dialog may offer the "Selection" range: an
    // element is chosen in the Item Navigator.
    static bool &SelectionOffered();
    // The printer set-up dialog: false cancels.
    using TSetupPresenter = std::function<bool(QPrinter &printer)>;
    static TSetupPresenter SetSetupPresenter(TSetupPresenter presenter);

    // Prints the document's text (the model as a save would write it).
    void PrintDocument(bool withDialog);
    void PrintSetup();
    void ShowPrintPreview();
    void HidePrintPreview();
    TPreviewForm *Preview() const { return m_preview; }
    QPrinter &Printer() { return *m_printer; }

private:
    void linkPreviewCommands();
    // The model's text in the given save style as a print job; false after the error box.
    bool makeJob(int saveStyle, const QString &errorInstruction, TPrintJob &job);
    void onPreviewStatus(int type, const QString &value);
    void updatePageActions();
    void updateZoomActions();
    void setChecked(const char *action, bool checked);

    TMainForm &m_form;
    std::unique_ptr<QPrinter> m_printer;
    QStringList m_keywords;   // the symbols library's, asked at the first print
    TPreviewForm *m_preview = nullptr;
};

} // namespace symedit
