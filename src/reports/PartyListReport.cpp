#include "PartyListReport.h"

#include <algorithm>

namespace reports {

PartyListReport::PartyListReport(const QString& kind, const PageSetup& pageSetup)
    : ListReport(kind + u's', pageSetup)
{
    addColumn(kind + u" no.", kind + u"No", 70);
    addColumn(QStringLiteral("Name"), kind + u"Name", 180);
    addColumn(QStringLiteral("Phone"), QStringLiteral("Phone"), 90);
    // The notes take what the page leaves, so long notes wrap rather than run off it.
    const qreal used = 70 + 180 + 90 + 3 * 6;
    const qreal notesWidth = std::max<qreal>(100, this->pageSetup().printableRect().width() - used);
    addColumn(QStringLiteral("Notes"), QStringLiteral("Notes"), notesWidth, ColumnKind::Memo);
}

void PartyListReport::addParty(const QString& number, const QString& name, const QString& phone,
                               const QString& notes)
{
    data().appendRow({number, name, phone, notes});
}

} // namespace reports
