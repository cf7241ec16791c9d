/*
 * Checks the condition before pumping events, so an already true one returns at once without
 * sleeping.
 */
#include "symedit/model/ModelUi.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace symedit {

void TSilentModelUi::WaitUntil(const std::function<bool()> &finished)
{
    while (!finished()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

} // namespace symedit
