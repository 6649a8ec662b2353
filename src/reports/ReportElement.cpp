/*
 * Aggregates an expression over the rows its master band prints. accumulate counts each value it
 * is given and, for Sum, adds the value into a running total through addTo. value() reports the
 * count or the total, falling back to a zero chosen by the mask. Layout resets each expression
 * when a run starts and again after printing when resetAfterPrint is set.
 */
#include "ReportElement.h"

namespace reports {

namespace {

// Merges several lambdas into one visitor for std::visit.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Adds `value` to `total` of the same kind; an empty total takes the kind of the first value.
// Values of another kind than the total (a misdeclared field) are left out.
void addTo(ReportValue& total, const ReportValue& value)
{
    // An empty total adopts the first Money, Hours or qint64 value. Any other kind leaves it
    // empty, so the next value can still set the total's kind.
    if (std::holds_alternative<std::monostate>(total)) {
        if (std::holds_alternative<core::Money>(value) || std::holds_alternative<Hours>(value) ||
            std::holds_alternative<qint64>(value))
            total = value;
        return;
    }
    // For example, with a qint64 total of 5 and a Money value, get_if fails and the total stays 5.
    std::visit(Overloaded{
                   [&](core::Money money) {
                       if (auto* sum = std::get_if<core::Money>(&total))
                           *sum += money;
                   },
                   [&](Hours hours) {
                       if (auto* sum = std::get_if<Hours>(&total))
                           sum->value += hours.value;
                   },
                   [&](qint64 number) {
                       if (auto* sum = std::get_if<qint64>(&total))
                           *sum += number;
                   },
                   [](const auto&) {},
               },
               value);
}

} // namespace

ReportElement::ReportElement(ElementKind kind, const QRectF& rect_)
    : rect(rect_)
    , m_kind(kind)
{}

void ReportElement::accumulate(const ReportValue& value)
{
    // Counts every call, including values addTo ignores, so Count includes rows whose field is
    // empty or of another kind.
    ++m_count;
    if (aggregate == Aggregate::Sum)
        addTo(m_total, value);
}

ReportValue ReportElement::value() const
{
    if (aggregate == Aggregate::Count)
        return m_count;
    // Once anything has been summed, the total is returned whatever the mask says.
    if (!std::holds_alternative<std::monostate>(m_total))
        return m_total;
    switch (mask) {
    case DisplayMask::Money:
        return core::Money();
    case DisplayMask::Hours:
    case DisplayMask::HoursTotal:
        return Hours{};
    default:
        return qint64{0};
    }
}

void ReportElement::reset()
{
    m_total = std::monostate();
    m_count = 0;
}

} // namespace reports
