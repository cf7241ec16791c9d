#pragma once
// The library's localizer: decides the language of the dialog's texts.

#include "common/ZentLocalizer.h"

namespace arxml {

class TDataModule1
{
public:
    TDataModule1();
    // 7 German; 0 German when the user's interface language is German; any
    // other number English.
    void RefreshLanguage(int langID);
    // 7 when German is active, else 9.
    int Language() const;

private:
    TzentLocalizer m_localizer;
};

// The one data module of the library, English until a language is chosen.
TDataModule1 &DataModule();

} // namespace arxml
