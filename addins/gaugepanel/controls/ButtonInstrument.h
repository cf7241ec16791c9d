#pragma once

#include "addins/gaugepanel/controls/ActorSending.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"
#include "addins/gaugepanel/controls/PanelPicture.h"
#include "common/controls/ZentButton.h"

// A push button that writes its push value when pressed and its release
// value when released (once each, whatever the key repeat) and runs a host
// command on a click in run mode. The binding listens to OnPush and
// OnRelease; the command goes to the host by name, never to a shell.
class TButtonInstrument : public TzentButton, private TActorSettings::IOwner, public TActorSending
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_Button")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(bool BitmapTransparent READ BitmapTransparent WRITE SetBitmapTransparent)
    Q_PROPERTY(TLayout Layout READ LayoutEnum WRITE SetLayoutEnum)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(QByteArray Picture READ PictureData WRITE SetPictureData)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag STORED false)
    Q_PROPERTY(QString SignalName READ SignalName WRITE SetSignalName)
    Q_PROPERTY(double DownValue READ DownValue WRITE SetDownValue STORED false)
    Q_PROPERTY(QString PushValue READ PushValue WRITE SetPushValue)
    Q_PROPERTY(double UpValue READ UpValue WRITE SetUpValue STORED false)
    Q_PROPERTY(QString ReleaseValue READ ReleaseValue WRITE SetReleaseValue)
    Q_PROPERTY(bool HasUpValue READ HasReleaseValue WRITE IgnoreBool STORED false)
    Q_PROPERTY(QString Command READ Command WRITE SetCommand)
    Q_PROPERTY(QString ImageFile READ ImageFile WRITE SetImageFile)
    Q_PROPERTY(bool SigIsPaused READ IsPaused WRITE SetIsPaused STORED false)
    Q_PROPERTY(int SigPeriod READ CycleTime WRITE SetCycleTime STORED false)
    Q_PROPERTY(bool UseSignalCycleTime READ UseSignalCycleTime WRITE SetUseSignalCycleTime)
    Q_PROPERTY(int CycleTime READ CycleTime WRITE SetCycleTime)
    Q_PROPERTY(bool IsPaused READ IsPaused WRITE SetIsPaused)
    Q_PROPERTY(QString SourceStr READ SourceStr WRITE SetSourceStr STORED false)
    Q_PROPERTY(QString DestinationStr READ DestinationStr WRITE SetDestinationStr STORED false)
    Q_PROPERTY(int Source READ Source WRITE SetSource)
    Q_PROPERTY(int Destination READ Destination WRITE SetDestination)
    Q_CLASSINFO("kind:Color", "colour")
    Q_CLASSINFO("kind:BorderColor", "colour")
    Q_CLASSINFO("default:Enabled", "True")
    Q_CLASSINFO("default:HasUpValue", "False")
    Q_CLASSINFO("stored:Picture", "HasPicture")
    Q_CLASSINFO("stored:Source", "IsSourceStored")
    Q_CLASSINFO("stored:Destination", "IsDestinationStored")
public:
    // The picture alignments, as the type library numbers them.
    enum TLayout { blCenter, blLeft, blTopLeft, blTop, blTopRight, blRight, blBottomRight, blBottom, blBottomLeft };
    Q_ENUM(TLayout)

    explicit TButtonInstrument(QWidget *parent = nullptr);

    TGaugeFont Font{QStringLiteral("Arial"), 8, 0, QStringLiteral("Font"), &m_state};

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    QString SignalName() const { return m_signalName; }
    void SetSignalName(const QString &name) { m_signalName = name; }
    QString PushValue() const { return m_pushValue; }
    void SetPushValue(const QString &v) { m_pushValue = v; }
    QString ReleaseValue() const { return m_releaseValue; }
    void SetReleaseValue(const QString &v) { m_releaseValue = v; }
    bool HasPushValue() const { return !m_pushValue.isEmpty(); }
    bool HasReleaseValue() const { return !m_releaseValue.isEmpty(); }
    // The texts as numbers (0 when they are none), and numbers as texts.
    double DownValue() const;
    void SetDownValue(double v);
    double UpValue() const;
    void SetUpValue(double v);
    QString Command() const { return m_command; }
    void SetCommand(const QString &command) { m_command = command; }
    QString ImageFile() const { return m_imageFile; }
    // A missing file changes nothing; an empty name removes the picture; a
    // file that does not decode keeps the button's own picture.
    void SetImageFile(const QString &fileName);

    // The automation puts of scripts: from any thread, applied on the main
    // thread (the texts are read there).
    void PutPushValue(const QString &v);
    void PutReleaseValue(const QString &v);
    void PutCommand(const QString &command);
    // Alignments above 8 are ignored.
    void PutImageAlign(int align);
    // Negative times are ignored.
    void PutCycleTime(int ms);

    Q_INVOKABLE bool IsSourceStored() const { return Source() >= 0; }
    Q_INVOKABLE bool IsDestinationStored() const { return Destination() >= 0; }
    Q_INVOKABLE bool HasPicture() const { return !m_picture.IsNull(); }

    bool Designing() const { return m_state.Designing; }
    void SetDesignMode(bool designing);
    Q_INVOKABLE void BeginLoading() { m_state.Loading = true; }
    Q_INVOKABLE void Loaded();
    // Set when the panel file's picture did not decode.
    bool PictureBroken() const { return m_pictureBroken; }

signals:
    // In run mode: the value to write on a press and on the release.
    void OnPush(const QString &value);
    void OnRelease(const QString &value);
    // The host did not run the command.
    void CommandFailed(const QString &command);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // The bound signal's cycle time; the binding overrides it.
    virtual int SignalCycleTime() const;
    virtual void SendingChanged(TActorSettings::TChanged /*what*/) {}

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    TLayout LayoutEnum() const { return TLayout(Layout()); }
    void SetLayoutEnum(TLayout l) { SetLayout(TzentButtonLayout(l)); }
    QByteArray PictureData() const { return m_picture.Stored(); }
    void SetPictureData(const QByteArray &data);
    void IgnoreBool(bool) {}
    void ShowPicture();
    void Press();
    void Release();
    void RunCommand();
    class TPanelHost *Host() const;
    bool ActorLoading() const override { return m_state.Loading; }
    int ActorSignalCycleTime() const override { return SignalCycleTime(); }
    void ActorChanged(TActorSettings::TChanged what) override;
    void ActorRefresh() override;

    TControlState m_state;
    int m_tag = 0;
    QString m_signalName, m_pushValue, m_releaseValue, m_command, m_imageFile;
    TPanelPicture m_picture;
    bool m_pictureBroken = false;
    bool m_pressed = false;
};
