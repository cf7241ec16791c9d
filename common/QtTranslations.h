#pragma once

class QString;

// Qt's own texts (the standard buttons of its dialogs, the context menus of
// its edit controls, the file dialog) follow the suite's language: German
// installs Qt's German catalogue beside the suite's texts, any other number
// takes it out again. Without an application object, or where the
// catalogue is not installed, Qt stays English; the result says whether the
// German catalogue is in use.
bool ZentApplyQtTranslations(int language);

// The folder Qt's catalogues are read from: VELTRIX_QT_TRANSLATIONS when
// set, else Qt's own translations folder.
QString ZentQtTranslationsPath();
