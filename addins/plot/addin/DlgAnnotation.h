#pragma once
// The annotation dialog: adds a text annotation at the place the plotter's
// menu opened, or edits one (text, reference, style, font, text box look).
// Everything goes to the chart when the dialog closes with OK.

#include <QDialog>
#include <QPoint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPlotAnnotation;
class TPlotter;
class TzentColorBox;
class TzentEdit;
class TzentFontPicker;

class TAnnotationDialog : public QDialog
{
    Q_OBJECT

public:
    TAnnotationDialog(TPlotter &plotter, QWidget *parent = nullptr);

    // Set before Prepare: the annotation to edit (none: a new one at m_ptMousePos).
    TPlotAnnotation *m_annotation = nullptr;
    QPoint m_ptMousePos;
    static constexpr int HelpContext = 12000;

    // Fills the fields (showing does it too, once).
    void Prepare();
    // What OK does: the fields to the chart.
    void Apply();

    QLineEdit *TextEdit;
    QComboBox *ReferenceComboBox, *StyleComboBox;
    QLabel *TextLabel, *ReferenceLabel, *StyleLabel, *FontLabel, *ImageAdd, *ImageEdit;
    QLabel *BrushColorLabel, *PenColorLabel, *PenWidthLabel, *OuterMarginLabel;
    TzentFontPicker *FontPicker;
    QGroupBox *GroupBox;
    TzentColorBox *BrushColorBox, *PenColorBox;
    TzentEdit *PenWidthEdit, *OuterMarginEdit;
    QPushButton *OKButton, *CancelButton, *HelpButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void styleChanged();
    void fontChanged();
    QString referenceChannel() const;
    void convertReference(TPlotAnnotation &a, const QString &channel) const;

    TPlotter &m_plotter;
    bool m_prepared = false;
};
