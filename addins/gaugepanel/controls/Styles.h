#pragma once

#include "addins/gaugepanel/controls/ComponentText.h"

#include <QObject>
#include <QString>

#include <vector>

// Style files: one flat block per instrument class (the first block of a
// class counts), read and written through the component text codec.
namespace Styles {

enum TLoadResult { lrRead = 0, lrNoFile = 1, lrNoBlock = 2, lrBadBlock = 3 };

// <program folder>/PanelStyles/<style>.ipstyle
QString StyleFileName(const QString &programFolder, const QString &styleName);

// The first block of the class in the file. lrBadBlock comes with the
// reader's text: file, line, column, message and the text found there.
TLoadResult FindStyleBlock(const QString &fileName, const QString &className, TTextObject &block,
                           QString &errorText);
// FindStyleBlock, then the block's properties read into `object`.
TLoadResult LoadStyleObject(const QString &fileName, const QString &className, QObject *object,
                            QString &errorText);

// The block of one object: header, the stored properties except the layout
// ones (Left, Top, Visible, Enabled, ...), "end". A widget's Width and Height
// are written first, as the new instruments of the style take that size.
QByteArray WriteStyleObject(const QObject *object, const QString &className);

// The Width and Height of a style block given to a new instrument; a block
// without them leaves the instrument's own size.
void ApplyStyleSize(QObject *widget, const TTextObject &block);

} // namespace Styles

// The header of a style: the name the user gave it, a description and the
// scenes' background colour.
class TStyleInfo : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_StyleInfo")
    Q_PROPERTY(QString DisplayName MEMBER DisplayName)
    Q_PROPERTY(QString Description MEMBER Description)
    Q_PROPERTY(quint32 BackColor MEMBER BackColor)
    Q_CLASSINFO("kind:BackColor", "colour")
public:
    QString DisplayName, Description;
    quint32 BackColor = 0xFF00000F; // clBtnFace
};

namespace Styles {

// A scene saved as a style: the header block, then one block per
// instrument in the order given. Written through a temporary file, so a
// failed save leaves an existing style as it was; false with the reason.
bool SaveStyle(const QString &fileName, const TStyleInfo &info, const std::vector<const QObject *> &instruments,
               QString &errorText);

} // namespace Styles
