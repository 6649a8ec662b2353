#pragma once

// A busy lock asked as the windows ask it: the lock's text with Retry and Cancel, through the
// Messages service.

#include "TableLocks.h"

class QWidget;

namespace ui {

class Messages;

class MessagesBusyHandler : public store::BusyHandler {
public:
    MessagesBusyHandler(Messages& messages, QWidget* parent);
    store::BusyAnswer onBusy(const QString& message) override;

private:
    Messages& m_messages;
    QWidget* m_parent;
};

} // namespace ui
