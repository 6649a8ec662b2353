/*
 * Answers the store's busy-lock callback with a Retry/Cancel error box over the given parent.
 * Retry retries, and any other answer cancels.
 */
#include "MessagesBusyHandler.h"

#include "Messages.h"

namespace ui {

MessagesBusyHandler::MessagesBusyHandler(Messages& messages, QWidget* parent)
    : m_messages(messages)
    , m_parent(parent)
{}

store::BusyAnswer MessagesBusyHandler::onBusy(const QString& message)
{
    return m_messages.retryOrCancel(message, m_parent) ? store::BusyAnswer::Retry
                                                       : store::BusyAnswer::Cancel;
}

} // namespace ui
