#pragma once

#include "addins/gaugepanel/controls/BitmapListItems.h"
#include "addins/gaugepanel/controls/PanelGraphicControl.h"

#include <QPixmap>

#include <vector>

// Shows one picture of a list, chosen by the bound signal's value: picture
// i for values from its boundary up to the next one. The pictures are kept
// prepared (transparency applied), so a value change only picks one.
class TBitmapList : public TPanelGraphicControl
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_BitmapList")
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext STORED false)
    Q_PROPERTY(int BitmapsHeight READ BitmapsHeight WRITE SetBitmapsHeight)
    Q_PROPERTY(int BitmapsWidth READ BitmapsWidth WRITE SetBitmapsWidth)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag STORED false)
    Q_PROPERTY(bool TransparentBitmaps READ TransparentBitmaps WRITE SetTransparentBitmaps)
    Q_PROPERTY(quint32 TransparentColor READ TransparentColor WRITE SetTransparentColor)
    Q_PROPERTY(QString ItemsCount READ ItemsCount STORED false)
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
    Q_PROPERTY(QString Values READ Values WRITE SetValues)
    Q_CLASSINFO("default:BitmapsHeight", "0")
    Q_CLASSINFO("default:BitmapsWidth", "0")
    Q_CLASSINFO("default:TransparentBitmaps", "True")
    Q_CLASSINFO("kind:TransparentColor", "colour")
    Q_CLASSINFO("stored:Data", "HasImages")
    Q_CLASSINFO("stored:Values", "HasValues")
public:
    explicit TBitmapList(QWidget *parent = nullptr);

    const TBitmapListItems &Items() const { return m_items; }
    // Replaces the pictures and values (the dialog's OK).
    void SetItems(const TBitmapListItems &items);

    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int v) { m_helpContext = v; }
    int BitmapsHeight() const { return m_items.FrameSize().height(); }
    int BitmapsWidth() const { return m_items.FrameSize().width(); }
    // Ignored while there are pictures; at least 2.
    void SetBitmapsHeight(int h);
    void SetBitmapsWidth(int w);
    bool TransparentBitmaps() const { return m_items.TransparentBitmaps; }
    void SetTransparentBitmaps(bool on);
    TColor TransparentColor() const { return m_items.TransparentColor; }
    void SetTransparentColor(TColor c);
    QString ItemsCount() const;
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    // What the signal binding calls with each value.
    void ShowValue(double v) { SetImageIndex(m_items.ValueToImageIndex(v)); }

    // A picture file with a value (the automation AddBitmap): false when
    // nothing was added. The question is asked when the file is wider than
    // one picture.
    bool AddBitmap(const QString &fileName, double value, const TBitmapListItems::TSplitQuestion &ask);
    bool RemoveBitmap(int index);
    void ClearBitmaps();
    void FitToImage();

    QByteArray Data() const;
    void SetData(const QByteArray &bmp);
    QString Values() const { return m_items.ValuesText(); }
    void SetValues(const QString &text) { m_items.SetValuesText(text); }
    Q_INVOKABLE bool HasImages() const { return m_items.Count() > 0; }
    Q_INVOKABLE bool HasValues() const { return !m_items.Values().isEmpty(); }
    // Set when the panel file's picture data did not decode (the panel
    // names the instrument in the output window).
    bool DataBroken() const { return m_dataBroken; }

    Q_INVOKABLE void BeginLoading() { TPanelGraphicControl::BeginLoading(); }
    Q_INVOKABLE void Loaded() override { TPanelGraphicControl::Loaded(); }
    void Paint(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Prepare();

    TBitmapListItems m_items;
    std::vector<QImage> m_prepared;
    int m_imageIndex = -1;
    int m_helpContext = 0;
    bool m_dataBroken = false;
};
