#pragma once

#include "addins/gaugepanel/controls/ComponentText.h"

#include <QObject>
#include <QString>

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
// ones (Left, Top, Visible, Enabled, ...), "end".
QByteArray WriteStyleObject(const QObject *object, const QString &className);

} // namespace Styles
