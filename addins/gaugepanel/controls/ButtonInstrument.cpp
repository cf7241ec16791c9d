/*
 * Turns presses of the left mouse button or the space key into push and release values, and clicks
 * into a host command. The mouse and key handlers call Press or Release before the base handler,
 * and both share m_pressed, so a repeated press or release emits nothing. Script puts of texts are
 * handed to the host's ThreadSafeCall, and changes of the sending settings reach the host through
 * ActorChanged. Loading runs from BeginLoading to Loaded, which makes the font live.
 */
#include "addins/gaugepanel/controls/ButtonInstrument.h"

#include "addins/gaugepanel/controls/PanelCustomControl.h"
#include "addins/gaugepanel/controls/PanelHost.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>

TButtonInstrument::TButtonInstrument(QWidget *parent) : TzentButton(parent), TActorSending(this)
{
    connect(this, &QPushButton::clicked, this, &TButtonInstrument::RunCommand);
}

TPanelHost *TButtonInstrument::Host() const
{
    return TPanelHost::Find(const_cast<TButtonInstrument *>(this));
}


double TButtonInstrument::DownValue() const
{
    return TActorSettings::TextToNumber(m_pushValue);
}

void TButtonInstrument::SetDownValue(double v)
{
    m_pushValue = TActorSettings::NumberToText(v);
}

double TButtonInstrument::UpValue() const
{
    return TActorSettings::TextToNumber(m_releaseValue);
}

void TButtonInstrument::SetUpValue(double v)
{
    m_releaseValue = TActorSettings::NumberToText(v);
}

void TButtonInstrument::ShowPicture()
{
    SetPicture(m_picture.IsNull() ? QPixmap() : QPixmap::fromImage(m_picture.Image()));
}

void TButtonInstrument::SetImageFile(const QString &fileName)
{
    if (fileName.isEmpty()) {
        m_imageFile.clear();
        m_picture.Clear();
        ShowPicture();
        return;
    }
    if (!QFileInfo::exists(fileName))
        return;
    m_imageFile = fileName;
    // While loading, only the name is taken: the picture comes from the panel's own data through
    // SetPictureData, and the file does not replace it.
    if (!m_state.Loading && m_picture.LoadFile(fileName))
        ShowPicture();
}

void TButtonInstrument::SetPictureData(const QByteArray &data)
{
    m_pictureBroken = !m_picture.SetStored(data);
    ShowPicture();
}

void TButtonInstrument::PutPushValue(const QString &v)
{
    // The lambda captures a copy of v, so it does not depend on how long the caller's string
    // lives.
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, v] { SetPushValue(v); });
    else
        SetPushValue(v);
}

void TButtonInstrument::PutReleaseValue(const QString &v)
{
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, v] { SetReleaseValue(v); });
    else
        SetReleaseValue(v);
}

void TButtonInstrument::PutCommand(const QString &command)
{
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, command] { SetCommand(command); });
    else
        SetCommand(command);
}

void TButtonInstrument::PutImageAlign(int align)
{
    if (align >= blCenter && align <= blBottomLeft && align != int(Layout()))
        SetLayout(TzentButtonLayout(align));
}

void TButtonInstrument::PutCycleTime(int ms)
{
    if (ms >= 0)
        SetCycleTime(ms);
}

void TButtonInstrument::SetDesignMode(bool designing)
{
    m_state.Designing = designing;
}

void TButtonInstrument::Loaded()
{
    m_state.Loading = false;
    // Files before format 3 wrote nothing for a push value of 0.
    if (TPanelCustomControl::LoadingOldFormat.load() && m_pushValue.isEmpty())
        m_pushValue = QStringLiteral("0");
    // Hooked up only now, so font settings read during loading are applied together by the one
    // setFont below.
    for (TPanelPersistent *s : std::initializer_list<TPanelPersistent *>{&Font})
        s->SetOnChange([this](QObject *) { setFont(Font.Font()); });
    setFont(Font.Font());
}

void TButtonInstrument::Press()
{
    // Mouse and space may be held together: the second press is dropped here, and the first
    // release writes the release value.
    if (m_pressed)
        return;
    m_pressed = true;
    if (HasPushValue())
        emit OnPush(m_pushValue);
}

void TButtonInstrument::Release()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (HasReleaseValue())
        emit OnRelease(m_releaseValue);
}

void TButtonInstrument::RunCommand()
{
    if (m_state.Designing || m_command.isEmpty())
        return;
    TPanelHost *host = Host();
    if (!host || !host->ExecuteCommand(m_command))
        emit CommandFailed(m_command);
}

void TButtonInstrument::mousePressEvent(QMouseEvent *event)
{
    if (m_state.Designing)
        return event->ignore(); // the panel selects and moves it
    if (event->button() == Qt::LeftButton)
        Press();
    TzentButton::mousePressEvent(event);
}

void TButtonInstrument::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_state.Designing)
        return event->ignore();
    // Written before the base handler, from which QPushButton emits clicked, so the release value
    // goes out ahead of the command. It is written even when the pointer has left the button and
    // no click follows.
    if (event->button() == Qt::LeftButton)
        Release();
    TzentButton::mouseReleaseEvent(event);
}

void TButtonInstrument::keyPressEvent(QKeyEvent *event)
{
    // Unlike the mouse, the key writes in design mode too.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        Press();
    TzentButton::keyPressEvent(event);
}

void TButtonInstrument::keyReleaseEvent(QKeyEvent *event)
{
    // Qt repeats a held key as release and press pairs; m_pressed alone would let each pair write
    // both values again.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        Release();
    TzentButton::keyReleaseEvent(event);
}

void TButtonInstrument::ActorChanged(TActorSettings::TChanged what)
{
    TPanelHost *host = Host();
    // Changes made while the host itself updates the sending or selects a signal are not reported
    // back to it; without a host SendingChanged is not called either.
    if (host && !host->UpdatingPeriodicSending() && !host->SelectingSignal()) {
        SendingChanged(what);
        host->ActorSendingChanged(this, int(what));
    }
}

void TButtonInstrument::ActorRefresh()
{
    if (TPanelHost *host = Host())
        host->RefreshPropertyValues();
}

int TButtonInstrument::SignalCycleTime() const
{
    TPanelHost *host = TPanelHost::Find(const_cast<TButtonInstrument *>(this));
    return host ? host->ActorSignalCycleTime(this) : 0;
}
