#include "veltrix/app/TransparentDragDockObject.h"

#include "veltrix/app/TransparentForm.h"

TTransparentDragDockObject::TTransparentDragDockObject(QWidget *control) : m_control(control)
{
    TTransparentForm::Shared();
}

void TTransparentDragDockObject::DrawDragImage(const QRect &dockRect)
{
    TTransparentForm *form = TTransparentForm::Shared();
    form->setGeometry(dockRect);
    if (form->isHidden())
        form->show();
}

void TTransparentDragDockObject::EraseDragImage()
{
    if (TTransparentForm *form = TTransparentForm::Existing())
        form->hide();
}
