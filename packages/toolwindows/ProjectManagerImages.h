#pragma once

// The project manager's command images: 23 pictures drawn for its actions,
// shown in the toolbar and beside the context menu entries.

#include <QIcon>
#include <QString>

inline constexpr int PrjMngrCommandImageCount = 23;

// The picture of an index (0 to 22); a null icon for any other.
QIcon PrjMngrCommandImage(int index);
// The image index of an action by its name; -1 for one without picture.
int PrjMngrActionImageIndex(const QString &action);
QIcon PrjMngrActionImage(const QString &action);
