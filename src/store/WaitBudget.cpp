/*
 * Spends a fixed allowance of sleep time: each sleep is clamped to what remains and taken off it,
 * then run through the given sleep or the thread's own.
 */
#include "WaitBudget.h"

#include <QThread>

#include <algorithm>

namespace store {

WaitBudget::WaitBudget(qint64 milliseconds, Sleep sleep)
    : m_left(std::max<qint64>(milliseconds, 0))
    , m_sleep(std::move(sleep))
{}

bool WaitBudget::sleep(qint64 milliseconds)
{
    if (m_left <= 0)
        return false;
    const qint64 slept = std::clamp<qint64>(milliseconds, 0, m_left);
    m_left -= slept;
    if (m_sleep)
        m_sleep(slept);
    else
        QThread::msleep(static_cast<unsigned long>(slept));
    return true;
}

} // namespace store
