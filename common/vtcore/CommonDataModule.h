#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSize>

class TzentLocalizer;

// Indexes into the common image list of ComnDataModule().
inline constexpr int g_nCheckBoxCheck = 0;
inline constexpr int g_nCheckBoxNoCheck = 1;
inline constexpr int g_nCheckBoxNoCheckDisabled = 2;

// The data module the main program's packages share: the common image list
// (check-box pictures drawn in lists and grids, in the current style, so that
// they match real check boxes) and the language of the package's own texts.
class TCommonDataModule : public QObject
{
    Q_OBJECT

public:
    TCommonDataModule();

    // The pictures of the image list, at indexes g_nCheckBox...; null for an
    // index outside the list.
    QPixmap image(int index) const;
    int imageCount() const { return int(m_images.size()); }
    // The size of every picture, also used for hit tests of drawn check boxes.
    QSize imageSize() const { return m_imageSize; }

    // 7 German, any other number English (the built-in texts).
    void LanguageChanged(int language);
    TzentLocalizer &Localizer();

    // Draws the pictures again after the application's style changed.
    void StyleChanged();

signals:
    void imagesChanged();

private:
    QList<QPixmap> m_images;
    QSize m_imageSize;
};

// The shared instance, made on first use (needs a QApplication).
TCommonDataModule &ComnDataModule();
