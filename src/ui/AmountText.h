#pragma once
// An amount as the user types it, in a header field or a grid's cell alike: the locale's
// separators, "0.00#", and the one message for text that is no amount, naming the field.

#include "Money.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace ui {

struct TypedAmount {
    std::optional<core::Money> amount; // nullopt: nothing typed (or refused)
    std::optional<QString> refusal;    // "'<text>' is not a number...\rField '<field>' ..."
};

// field: the field's label as the window shows it, without its colon.
TypedAmount amountFromText(const QString& text, const QString& field, const QLocale& locale);
// The text an amount is edited as: no grouping, the locale's decimal point.
QString amountEditText(const std::optional<core::Money>& amount, const QLocale& locale);

} // namespace ui
