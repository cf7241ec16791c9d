#include "symedit/model/BackgroundFree.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace symedit {

void FreeInBackground(std::function<void()> free)
{
    QThreadPool *pool = QCoreApplication::instance() && !QCoreApplication::closingDown() ? QThreadPool::globalInstance() : nullptr;
    if (pool)
        pool->start(std::move(free));
    else
        free();
}

} // namespace symedit
