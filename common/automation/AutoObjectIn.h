#pragma once
// The automation object of a model object, made on first use and kept in the
// model's automation slot (the model's own `automation()` or another slot of
// it), so every caller gets the same object until the model lets it go.

#include "common/AutomationSlot.h"

template <class Auto, class Model> Auto *AutoObjectIn(Model *model, TAutomationSlot &slot)
{
    if (!slot)
        (new Auto(model))->adoptInto(slot);
    return static_cast<Auto *>(slot.get());
}

template <class Auto, class Model> Auto *AutoObjectIn(Model *model)
{
    return model ? AutoObjectIn<Auto>(model, model->automation()) : nullptr;
}
