#pragma once
// The DBC window as the symbol editor's modal import or export dialog: the
// form in a QDialog with a title bar (at least 450 x 200), owned by the
// caller's window when its handle names one, else centred.

#include <cstdint>
#include <memory>

class QDialog;
class QWidget;
class TCANdbForm;

namespace dbc {
class TDBCFile;
}

// The dialog with its form in the given direction, at the stored place and
// size; `form` receives the form. Not shown yet.
std::unique_ptr<QDialog> CreateCANdbDialog(dbc::TDBCFile &file, bool import, QWidget *owner, TCANdbForm *&form);

// True when the user imported (the ticked messages are in the model's
// selected symbols) or exported (the file is written).
bool RunCANdbDialog(dbc::TDBCFile &file, bool import, std::int32_t ownerHandle);
