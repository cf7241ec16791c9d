#pragma once
// The add-in's message boxes. Tests and hosts without a screen set a
// presenter that answers in place of the box (the module exports the setter).

#include <QString>

#include <functional>

namespace dbcaddin {

enum class TMsgKind { Error, Warning, Information, Confirmation };
enum TMsgButtons { mbOK = 0, mbYesNo = 4 };
enum TMsgAnswer { idOK = 1, idCancel = 2, idYes = 6, idNo = 7 };

// caption empty: the kind's localized word ("Error", "Warning", ...).
using TMessagePresenter = std::function<int(TMsgKind kind, const QString &caption, const QString &text, int buttons)>;
TMessagePresenter SetMessagePresenter(TMessagePresenter presenter);

int ShowMessage(TMsgKind kind, const QString &text, int buttons = mbOK, const QString &caption = QString());

} // namespace dbcaddin
