/*
 * Shows a picture on the panel and turns left clicks into push and release signals carrying stored
 * texts. The picture comes either from a file name or from the bytes of a panel file, and the size
 * mode decides where Paint puts it or whether the widget takes its size. The host is looked up
 * anew at each use, and the code copes with having none. Loading and design state live in m_state,
 * which steers file reading, the placeholder and the clicks.
 */
#include "addins/gaugepanel/controls/PictureBox.h"

#include "addins/gaugepanel/controls/AbProc.h"
#include "addins/gaugepanel/controls/PanelHost.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

TPictureBox::TPictureBox(QWidget *parent) : QWidget(parent), TActorSending(this)
{
    resize(105, 105);
}

TPanelHost *TPictureBox::Host() const
{
    return TPanelHost::Find(const_cast<TPictureBox *>(this));
}

QRect TPictureBox::Placement(TSizeMode mode, QSize control, QSize picture)
{
    switch (mode) {
    case vtSizeModeStretchImage: return {QPoint(0, 0), control};
    case vtSizeModeCenterImage:
        // A larger picture gets a negative origin and loses its edges evenly: width 205 in a
        // control of 105 starts at -50.
        return {QPoint((control.width() - picture.width()) / 2, (control.height() - picture.height()) / 2), picture};
    case vtSizeModeNormal:
    case vtSizeModeAutoSize: break;
    }
    return {QPoint(0, 0), picture};
}

void TPictureBox::ApplyAutoSize()
{
    // Without a picture the widget keeps its size, as there is nothing to fit to.
    if (m_sizeMode == vtSizeModeAutoSize && !m_picture.IsNull())
        FitToImage();
}

void TPictureBox::FitToImage()
{
    if (!m_picture.IsNull())
        resize(m_picture.Image().size());
}

void TPictureBox::SetImageFile(const QString &fileName)
{
    m_imageFile = fileName;
    if (m_state.Loading)
        return; // the picture comes from the panel file
    // LoadFile leaves the old picture in place on failure, so it is cleared here; otherwise the
    // box would show a picture that does not belong to m_imageFile.
    if (!QFileInfo::exists(fileName) || !m_picture.LoadFile(fileName))
        m_picture.Clear();
    ApplyAutoSize();
    update();
}

void TPictureBox::SetSizeMode(TSizeMode mode)
{
    if (mode == m_sizeMode)
        return;
    m_sizeMode = mode;
    ApplyAutoSize();
    update();
}

void TPictureBox::SetTransparent(bool on)
{
    if (on != m_transparent)
        m_transparent = on, update();
}

void TPictureBox::SetPictureData(const QByteArray &data)
{
    // Empty data counts as a valid empty picture, not a broken one.
    m_pictureBroken = !m_picture.SetStored(data);
    update();
}

double TPictureBox::DownValue() const
{
    // The number is only a view of the text in m_pushValue, so both forms stay in step.
    return TActorSettings::TextToNumber(m_pushValue);
}

void TPictureBox::SetDownValue(double v)
{
    m_pushValue = TActorSettings::NumberToText(v);
}

double TPictureBox::UpValue() const
{
    return TActorSettings::TextToNumber(m_releaseValue);
}

void TPictureBox::SetUpValue(double v)
{
    m_releaseValue = TActorSettings::NumberToText(v);
}

void TPictureBox::PutPushValue(const QString &v)
{
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, v] { SetPushValue(v); });
    else
        SetPushValue(v);
}

void TPictureBox::PutReleaseValue(const QString &v)
{
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, v] { SetReleaseValue(v); });
    else
        SetReleaseValue(v);
}

void TPictureBox::SetDesignMode(bool designing)
{
    m_state.Designing = designing;
    update();
}

void TPictureBox::Loaded()
{
    // Cleared before the old flags are converted. If several are set, auto size wins over stretch
    // and stretch over centre; a size mode other than normal overrides them all.
    m_state.Loading = false;
    // Older files had three flags for what the size mode says.
    if (m_sizeMode == vtSizeModeNormal && (m_oldAutoSize || m_oldStretch || m_oldCenter))
        SetSizeMode(m_oldAutoSize ? vtSizeModeAutoSize : m_oldStretch ? vtSizeModeStretchImage : vtSizeModeCenterImage);
}

void TPictureBox::Paint(QPainter &painter)
{
    if (m_picture.IsNull()) {
        // A running panel shows nothing for an empty box; the placeholder appears in design state
        // or without a host.
        if (Host() && !m_state.Designing)
            return; // run mode
        AbProc::PaintPlaceholder(painter, size(), QStringLiteral("Picture"));
        return;
    }
    const QImage &img = m_picture.Image();
    const QRect at = Placement(m_sizeMode, size(), img.size());
    // The background goes first, so it shows through the picture's transparent pixels and around
    // its edges.
    if (!m_transparent) {
        painter.fillRect(rect(), palette().window());
    }
    painter.drawImage(at, img);
}

void TPictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

void TPictureBox::mousePressEvent(QMouseEvent *event)
{
    if (!m_state.Designing && event->button() == Qt::LeftButton && HasPushValue())
        emit OnPush(m_pushValue);
    event->ignore(); // the panel's handler follows
}

void TPictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_state.Designing && event->button() == Qt::LeftButton && HasReleaseValue())
        emit OnRelease(m_releaseValue);
    event->ignore();
}

void TPictureBox::ActorChanged(TActorSettings::TChanged what)
{
    TPanelHost *host = Host();
    // Changes that arrive while the host itself updates periodic sending or selects a signal are
    // not reported back to it.
    if (host && !host->UpdatingPeriodicSending() && !host->SelectingSignal()) {
        SendingChanged(what);
        host->ActorSendingChanged(this, int(what));
    }
}

void TPictureBox::ActorRefresh()
{
    if (TPanelHost *host = Host())
        host->RefreshPropertyValues();
}

int TPictureBox::SignalCycleTime() const
{
    TPanelHost *host = TPanelHost::Find(const_cast<TPictureBox *>(this));
    return host ? host->ActorSignalCycleTime(this) : 0;
}
